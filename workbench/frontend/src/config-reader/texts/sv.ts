import type en from "./en";

export default {
  text: {
    config_read: {
      choose_one: "Välj en källa",
      example_cfg: "Exempelkonfiguration",
      central_unit_ip: "Centralenhetens IP-adress",
      works: "Fungerar",
      cfg_file: "CFG-fil",
      choose_file: "Välj fil",
      parse_config: "Tolka konfigurationen",
      vr2_config_table: "Konfigurationstabell för VR2",
      logic_table: "Logiktabell",
      logic_code: "Logikkod",
      save_smoke_configurator: "Spara till Smoke Configurator",
      error: {
        bad_address: "”{{address}}” är ingen adress till en centralenhet, som 192.168.0.10 eller 192.168.0.10:1024",
        unit_failed: "Centralenheten kunde inte läsas: {{error}} (vid parameter {{param}})",
        type_failed: "Centralenhetens typ kunde inte läsas: {{error}}",
        other_unit:
          "Inte läst: centralenheten på {{address}} är av typen {{type}}, inte en VR2, vars konfiguration sidan läser",
        bad_script: "Filen är ingen cfg-fil: {{detail}}",
        incomplete_image: "Konfigurationen tar slut för tidigt: parameter {{param}} saknas",
        bad_image: "Konfigurationen kan inte läsas: {{detail}}",
      },
    },
  },
} satisfies typeof en;
