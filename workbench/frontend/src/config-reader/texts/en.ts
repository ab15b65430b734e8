export default {
  text: {
    config_read: {
      choose_one: "Choose one",
      example_cfg: "Example cfg",
      central_unit_ip: "Central unit IP",
      works: "Does work",
      cfg_file: "CFG file",
      choose_file: "Choose file",
      parse_config: "Parse config",
      vr2_config_table: "VR2 config table",
      logic_table: "Logic table",
      logic_code: "Logic code",
      save_smoke_configurator: "Save for Smoke Configurator",
    },
  },
};
