import type en from "./en";

export default {
  text: {
    manager: {
      columns: {
        watchdog: "Watchdog",
      },
    },
  },
} satisfies typeof en;
