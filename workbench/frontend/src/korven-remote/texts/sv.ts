import type en from "./en";

export default {
  text: {
    korven_remote: {
      network_only: "Frontpanelen kan bara nås via en nätverksanslutning.",
      key_failed: "Tryckningen på {{key}} misslyckades: {{reason}}",
    },
  },
} satisfies typeof en;
