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
      unreachable: "{{error}} sedan {{since}}",
      line_not_heard: "Inget hörs på seriella linjen sedan {{since}} (kortsluten, eller inget på den)",
      rows_read_before: "raderna visar det som lästes före dess; nedtonade har inte svarat sedan dess",
      none_found: "ingen modul har hittats på bussen",
      read_again: "nedtonade rader visar det som lästes innan bussen förlorades, tills sökningen når dem",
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
