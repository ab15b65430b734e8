import type en from "./en";

export default {
  text: {
    korven_remote: {
      network_only: "Frontpanelen kan bara nås via en nätverksanslutning.",
    },
  },
} satisfies typeof en;
