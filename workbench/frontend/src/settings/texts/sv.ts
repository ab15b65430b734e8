import type en from "./en";

export default {
  text: {
    settings: {
      title: "Inställningar",
      language: "Språk",
      english: "English",
      swedish: "Svenska",
    },
  },
} satisfies typeof en;
