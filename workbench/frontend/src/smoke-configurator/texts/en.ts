export default {
  text: {
    smoke_configurator: {
      app_title: "Smoke Configurator",
      unsaved_changes: "There are unsaved changes. Do you want to save or discard the project?",
      save_failed: "The project could not be saved.\n\n{{error}}",
      summary: "Summary",
      select_module: "Select module",
      quantity: "Qty",
      remove_module: "Remove module",
      project_action: {
        new_project_menu: "New project",
        new_blank_project: "New empty project",
        scan_bus: "Scan VUMO bus",
        open_project: "Open project",
        save: "Save",
        save_as: "Save as",
        write_to: "Write to VU:KORVEN",
        read_from: "Read from VU:KORVEN",
        undo: "Undo",
        redo: "Redo",
      },
      start_page: {
        new_project: "New project",
        open_existing_project: "Open Existing",
      },
      header: {
        io_connection_type: "Channel",
        io_connection_function: "Function",
        io_connection_name: "Name",
      },
      io_connection: {
        type: {
          selectable: "I/O",
          input: "Input",
          output: "Output",
          relay: "Relay",
        },
      },
      gap: {
        hidden_damper: {
          one: "{{count}} hidden damper module",
          plural: "{{count}} hidden damper modules",
        },
        hidden_io: {
          one: "{{count}} hidden I/O module",
          plural: "{{count}} hidden I/O modules",
        },
        empty_address: {
          one: "{{count}} empty address",
          plural: "{{count}} empty addresses",
        },
      },
      project_settings_cfg: {
        project: "Project",
        project_name: "Project name",
        project_name_missing: "Unnamed project",
        watchdog_timeout: "Watchdog (s)",
        watchdog_warning: "Turned off watchdog poses an operational risk",
        watchdog_explanation:
          "Set the communication timeout before the damper modules enters fire alarm mode. Select between 10–60s, or 0s to disable the function during operation.\nThe selected watchdog applies to all modules in the configuration found on the bus",
        pin_code: "PIN code",
        language: "Language",
        do4_title: "Run indication relay output:",
        do4: {
          fire: "Fire",
          functionTest: "Ongoing function test",
          nightMode: "Night mode",
          sumAlarm: "Sum alarm",
        },
        error: {
          invalid_characters: "Remove invalid characters",
        },
      },
      function_test_settings_cfg: {
        function_test_settings: "Function Test settings",
        time: "Time",
        modbus_digital_input: "Modbus/digital input",
        weekly_schedule: "Weekly schedule",
      },
      import: {
        extracting_message: "Reading configuration from central unit...",
        success_title: "Read project",
        success_empty_config: "No configuration",
        success_simple_config: "Simple configuration",
        problems_message: "Some configuration items could not be read:",
        confirm_problems: "Continue without these items",
        failed_message: "Failed reading project",
      },
      import_qxp: {
        error_message: "Could not open project",
        warning_message: "Some problems opening project",
        warning_can_open: "You can still open the file, but some things may be missing.",
      },
      parse_error: {
        early_communication_error:
          "Wasn't able to read from central unit: {{error}}. Check that you are connected and try again.",
        invalid_central_unit: "You can only read from a VU:KORVEN central unit.",
        generic_error: "An error occured: {{error}}",
      },
      transfer: {
        error: {
          early_communication_error: "Wasn't able to write to central unit: {{error}}.",
          invalid_central_unit: "You can only write the project to a VU:KORVEN central unit.",
        },
      },
      write_project: {
        warning: {
          title: "Issues found",
          confirmation: "Continue with current configuration",
          damper: {
            title: "Damper modules without damper and alarm point.",
            explanation: "Damper modules without dampers and alarm points serve no function.",
            hidden: {
              one: "{{count}} damper module",
              plural: "{{count}} damper modules",
            },
          },
          io: {
            title: "I/O modules without function.",
            explanation:
              "I/O modules without functions will not be controlled by VU:KORVEN. However, the channels can be controlled via Modbus.",
            hidden: {
              one: "{{count}} I/O module",
              plural: "{{count}} I/O modules",
            },
          },
        },
        failure: {
          title: "Failed to write project",
          description:
            "Writing stopped due to a problem: {{error}}\n\nThe unit may have an incomplete configuration and may not work as expected.",
          stopped: "Writing stopped due to a problem: {{error}}",
          answered: "Writes of the project that the central unit answered: {{count}} of {{total}}",
        },
      },
      module_scanning: {
        modules_need_addresses_explanation:
          "The modules on the VUMO bus needs to have VUMO-addresses. You can address modules using ADDRESSING in VUMO Field Manager.",
        scanning_progress_text: "Scanning {{vumoAddr}}...",
        unknown_modules_heading: "Unknown modules",
        unread_addresses_heading: "Addresses that could not be read",
        import_button: "Create new project",
        checkDefault: {
          title: "Checking configuration...",
        },
        notDefaultWarning: {
          title: "A configuration already exists",
          description:
            "There is already an existing configuration. Scanning will create a new configuration from scratch.\n\nDo you want to read the configuration from VU:KORVEN instead?",
        },
        start: {
          title: "Scan for modules",
          description: "This looks for modules on the VUMO bus. They can then be added to a new project.",
        },
        scanning: {
          title: "Scanning for modules on the VUMO bus...",
        },
        success: {
          title: "Scanning done",
          description: "You can create a new project with these modules.",
        },
        failure: {
          title: "Nothing found",
          description:
            "Perhaps the modules on the VUMO bus needs to be addressed?\nYou can address modules using ADDRESSING in VUMO Field Manager.",
        },
        checkFailure: {
          title: "Failed to connect",
          description:
            "Could not connect to the central unit.\nMake sure that it's connected to the network and try again.",
        },
      },
    },
  },
};
