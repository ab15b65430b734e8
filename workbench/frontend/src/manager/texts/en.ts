export default {
  text: {
    manager: {
      column_selector_title: "Show",
      connection_lost: "Error encountered, Manager disconnected",
      not_searched: "No search yet",
      finished_scanning: "Finished scanning",
      search_of: "Bus {{bus}}, search started at {{time}}",
      old_search: "Not connected to {{bus}}: these rows are from its search started at {{time}}",
      unreachable: "{{error}} since {{since}}",
      line_not_heard: "Nothing heard on the serial line since {{since}} (shorted, or nothing on it)",
      rows_read_before: "rows show what was read before; dimmed ones have not answered since",
      none_found: "no module has been found on this bus",
      read_again: "dimmed rows show what was read before the bus was lost, until the search reaches them",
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
