export default {
  text: {
    korven_remote: {
      network_only: "The front panel can only be reached over a network connection.",
      key_failed: "Pressing {{key}} failed: {{reason}}",
    },
  },
};
