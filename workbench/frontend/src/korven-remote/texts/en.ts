export default {
  text: {
    korven_remote: {
      network_only: "The front panel can only be reached over a network connection.",
      key_failed: "Pressing {{key}} failed: {{reason}}",
      not_read: "The front panel could not be read: {{reason}}",
      rows_not_read: "Display rows that could not be read: {{rows}} ({{reason}})",
    },
  },
};
