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
      error: {
        bad_address: "“{{address}}” is not the address of a central unit, such as 192.168.0.10 or 192.168.0.10:1024",
        unit_failed: "The central unit could not be read: {{error}} (at parameter {{param}})",
        type_failed: "The central unit's type could not be read: {{error}}",
        other_unit:
          "Not read: the central unit at {{address}} is of type {{type}}, not a VR2, whose configuration this page reads",
        bad_script: "The file is not a cfg file: {{detail}}",
        incomplete_image: "The configuration ends too soon: parameter {{param}} is missing",
        bad_image: "The configuration cannot be read: {{detail}}",
      },
    },
  },
};
