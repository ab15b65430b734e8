export default {
  text: {
    manager: {
      column_selector_title: "Show",
      connection_lost: "Error encountered, Manager disconnected",
      finished_scanning: "Finished scanning",
      scanning_for_modules: "Scanning for modules... ({{currentAddr}}) ({{progress}})",
      not_supported: "n/a",
      columns: {
        addr: "Address",
        product: "Product",
        watchdog: "Watchdog",
        moduleId: "Module ID",
        centralId: "Central ID",
        plc: "Program (PLC)",
        serialNr: "Serial Nr.",
        fwVer: "Firmware",
      },
    },
  },
};
