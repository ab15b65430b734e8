import type en from "./en";

export default {
  text: {
    connect_vumo: {
      connect_to_vumo: "Anslut till VUMO",
      connection_type: "Anslutningstyp",
      ip_address: "IP-adress",
      serial_port: "Seriell port",
      baudrate: "Baudrate",
      unit_type: "Enhetstyp",
      vumo_module: "VUMO-modul",
      central_unit: "Centralenhet",
      vumo_address: "VUMO-adress",
      connecting: "Ansluter",
      connected: "Ansluten",
      nothing_asked: "Inget frågat",
      nothing_asked_hint: "Inget har frågats över den seriella bussen ännu: den har ingen centralenhet att fråga",
      failing_since: "{{error}} sedan {{since}}",
      error: {
        invalid_ip_address: "Ogiltig IP-adress",
        unknown_connection_level: "Fel: Okänd anslutningsnivå",
      },
    },
  },
} satisfies typeof en;
