import type en from "./en";

export default {
  text: {
    manager: {
      column_selector_title: "Visa",
      connection_lost: "Ett fel uppstod, Manager har kopplats från",
      finished_scanning: "Sökningen är klar",
      scanning_for_modules: "Söker efter moduler... ({{currentAddr}}) ({{progress}})",
      not_supported: "saknas",
      columns: {
        addr: "Adress",
        product: "Produkt",
        watchdog: "Watchdog",
        moduleId: "Modul-ID",
        centralId: "Central-ID",
        plc: "Program (PLC)",
        serialNr: "Serienr",
        fwVer: "Firmware",
      },
    },
  },
} satisfies typeof en;
