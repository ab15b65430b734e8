export default {
  text: {
    smoke_configurator: {
      add_module: {
        error: {
          quantity_left: "You have {{qty}} modules left to add. Configurator allows max 236 modules.",
          reached_max: "Configurator allows maximum 236 modules.",
        },
      },
      tab: {
        all: "All",
        damper: "Damper",
        io: "I/O",
      },
      header: {
        address: "Address",
        product: "Product",
        damper: "Damper",
        alarm: "Alarm point",
        io_connections: "I/O Connections",
      },
      io_connection: {
        action: {
          fire_alarm_input: "Fire Alarm Input",
          function_test_input: "Function Test Input",
          fire_alarm_output: "Fire Alarm Output",
          damper_error_output: "Damper Error Output",
          communication_error_output: "Communication Error Output",
          function_test_output: "Function Test Output",
          no_function: "No function",
        },
      },
      function_test_settings_cfg: {
        use_modbus_digital_input: "Use modbus/digital input only",
        use_weekly_schedule: "Use weekly schedule",
      },
      project_settings_cfg: {
        error: {
          pin_format: "PIN must be 4 digits",
          timeout: "Watchdog must be between 10-60s",
        },
      },
      export_qxp: {
        error: {
          project_name_must_exist: "Project name missing",
          pincode_must_exist: "PIN code for the central unit must be present",
          watchdog_interval_must_exist: "Watchdog timeout must exist",
          no_modules:
            "There are no modules in the list. Select module and add click on 'Add' to add one or more modules",
          no_connection_module_firecell: "The module has no connection to any fire cell",
          io_name_must_exist: "I/O connection name missing",
          invalid_io_firecell: "Fire cell {{firecell}} is not used by any damper module",
          no_connection_io_firecell: "Choose what fire cells the function should apply to",
          invalid_vumo_address: "VUMO address is invalid",
          duplicated_vumo_address: "This VUMO address is already used",
          unknown_io_module: "Module type needs to be configured",
          group_must_be0: "This module only supports VUMO addresses starting with 00:--",
          damper_name_unique: "Damper name must be unique",
          alarm_name_unique: "Alarm name must be unique",
          io_name_unique: "I/O connection name must be unique",
          unsupported_io_action: "The central unit cannot carry out this function: choose another one",
          too_many_dampers:
            "A damper module holds at most 2 dampers: choose another product and then this one again to remove the others",
          more_dampers_than_product:
            "This product has fewer dampers: disable this one, or choose another product and then this one again to remove it",
          firecell_out_of_range: "Fire cell {{firecell}} cannot be stored: fire cells are numbered from 1 to 255",
          function_test_days_must_exist: "Choose the days of the weekly function test of fire cell {{firecell}}",
          name_unique_on_unit:
            'The central unit holds only 15 characters of a name, "?" for a character that it cannot show, and D1, D2 or Alarm for no name: it would hold this name as it holds another',
          name_none_on_unit:
            "The central unit ends a name at a zero character, with which this one begins: it would hold no name here, and reading it back would give the default name",
          name_unique_in_file:
            'A project file names a damper without a name "Damper 1" or "Damper 2", and an alarm point without one "Detector", and holds "?" for a control character: it would hold this name as it holds another',
          section_marker:
            'Names and descriptions cannot hold "{$SVE}": a project file marks the start of a Swedish text with it',
        },
      },
      parse_error: {
        project: "Cannot find any project in configuration",
        central_unit: "Cannot find any central unit in the configuration",
        watchdog: "Could not validate watchdog timeout for project",
        interval: "The exercise interval for the project is invalid",
        pin: "Could not validate project pin",
        language: "Unknown langauge: {{language}}",
        product_unknown: "Unknown product: {{productName}}. It may be supported in a later update of this application.",
        io_unknown: "Unknown I/O product {{productName}}",
        io_claim: "Product {{productName}} is claimed to be an I/O device!",
        io_connection_mismatch: "Connections for an I/O unit seems incorrect.",
        broken_references:
          "Connections for I/O-units: there are {{num}} broken references. There may be logic that are not supported yet.",
        local_function_test:
          "Fire cell(s) {{firecells}} used the modules' own timer for the function test, which is not supported. They now have the default schedule: Monday, Wednesday, Friday and Sunday at 12:00.",
        invalid_function_test:
          "Fire cell(s) {{firecells}} had invalid function test settings. They now have the default schedule: Monday, Wednesday, Friday and Sunday at 12:00.",
        no_module_guess:
          "Could not determine the module type of the module at {{vumoAddr}}. No module matches the I/O configuration. The module was skipped",
        multiple_module_guesses:
          "Could not determine the module type of the module at {{vumoAddr}}. You will need to select the module type later.",
        damper_in_missing_firecell:
          "Damper module {{vumoAddr}} is in non-existant fire cell(s) {{fireCells}}. The module may have been skipped.",
        module_missing_in_com_list: "Module {{vumoAddr}} is not in any fire cell.",
        inconsistent_alarm:
          "{{vumoAddr}} was an alarm point in one fire cell but not another. This is not supported yet. It is now an alarm point in all its fire cells.",
        inconsistent_alarm_name: "Damper module {{vumoAddr}} had several different names for its alarm point.",
        inconsistent_damper:
          "Damper for module {{vumoAddr}} was enabled in some fire cells but not in others. It is now enabled.",
        inconsistent_damper_name: "Damper for module {{vumoAddr}} had several different names.",
        unknown_io_parameter:
          "I/O module {{vumoAddr}} had a configured input or output that does not exist. It was skipped.",
        conflicting_io_actions:
          "I/O module {{vumoAddr}} had two different actions for a single I/O. The first one was kept.",
        conflicting_io_name: "I/O for {{vumoAddr}} had several different names.",
        unsupported_io_structs: "Configuration contains unsupported I/O logic types ({{types}}). They where skipped.",
        unsupported_io: "Configuration contains I/O logic. It is not supported yet.",
        firecell_out_of_range:
          "Fire cell(s) {{firecells}} were left out: fire cells are numbered from 1 to 255. Their modules need another fire cell.",
        repeated_firecell: "Fire cell(s) {{firecells}} had several function test settings. The first ones were kept.",
      },
    },
  },
};
