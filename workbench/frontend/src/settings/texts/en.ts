export default {
  text: {
    settings: {
      title: "Settings",
      language: "Language",
      english: "English",
      swedish: "Svenska",
    },
  },
};
