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
    },
  },
} satisfies typeof en;
