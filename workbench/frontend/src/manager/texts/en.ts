export default {
  text: {
    manager: {
      columns: {
        watchdog: "Watchdog",
      },
    },
  },
};
