import type en from "./en";

export default {
  text: {
    korven_remote: {
      network_only: "Frontpanelen kan bara nås via en nätverksanslutning.",
      key_failed: "Tryckningen på {{key}} misslyckades: {{reason}}",
      not_read: "Frontpanelen kunde inte läsas: {{reason}}",
      rows_not_read: "Displayrader som inte kunde läsas: {{rows}} ({{reason}})",
    },
  },
} satisfies typeof en;
