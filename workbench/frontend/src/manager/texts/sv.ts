import type en from "./en";

export default {
  text: {
    manager: {
      column_selector_title: "Visa",
      connection_lost: "Ett fel uppstod, Manager har kopplats från",
      not_searched: "Ingen sökning ännu",
      finished_scanning: "Sökningen är klar",
      search_of: "Buss {{bus}}, sökningen startade {{time}}",
      old_search: "Inte ansluten till {{bus}}: raderna är från sökningen som startade {{time}}",
      unreachable: "{{error}} sedan {{since}}: rader som inte säger annat visar det som lästes före dess",
      line_not_heard:
        "Inget hörs på seriella linjen sedan {{since}} (kortsluten, eller inget på den): nedtonade rader visar det som lästes före dess",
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
