export default {
  text: {
    connect_vumo: {
      connect_to_vumo: "Connect to VUMO",
      connection_type: "Connection type",
      ip_address: "IP-address",
      serial_port: "Serial port",
      baudrate: "Baud rate",
      unit_type: "Unit type",
      vumo_module: "VUMO module",
      central_unit: "Central unit",
      vumo_address: "VUMO address",
      connecting: "Connecting",
      connected: "Connected",
      nothing_asked: "Nothing asked",
      nothing_asked_hint: "Nothing has been asked over this serial bus yet: it has no central unit to ask",
      failing_since: "{{error}} since {{since}}",
      error: {
        invalid_ip_address: "Invalid IP-address",
        unknown_connection_level: "Error: Unkown connection level",
      },
    },
  },
};
