export default {
  text: {
    common: {
      button: {
        close: "Close",
        cancel: "Cancel",
        apply: "Apply",
        ok: "OK",
        back: "Back",
        continue: "Continue",
        restart: "Restart",
        remove: "Remove",
        retry: "Retry",
        connect: "Connect",
        disconnect: "Disconnect",
        open_logs: "Open logs",
        discard: "Discard",
        try_again: "Try again",
        add: "Add",
        close_window: "Close window",
      },
      description: "Description",
      menu: {
        show_menu: "Show menu",
        hide_menu: "Hide menu",
      },
      visualization: {
        show_hidden: "Show hidden",
        show_group: "Show group",
        show_all: "Show All",
        hide_group: "Hide group",
        hide_all: "Hide All",
        hide_value: "Hide value",
        hidden_value: "{{value}} hidden value",
        hidden_values: "{{value}} hidden values",
      },
      language: {
        english: "English",
        swedish: "Swedish",
      },
      seconds: "seconds",
      dialog: {
        error: "Error",
        completed: "Completed",
      },
      error: {
        unknown: "Unknown error",
        something_went_wrong: "Something went wrong",
        error_message: "Error message",
      },
      day: {
        monday: "Mon",
        tuesday: "Tue",
        wednesday: "Wed",
        thursday: "Thu",
        friday: "Fri",
        saturday: "Sat",
        sunday: "Sun",
      },
      vumo: {
        error: {
          silent: "Silent",
          doubleAddressing: "Bus error / double addressing",
          busShorted: "Bus shorted",
          busShorted_serial: "Nothing heard on the line: shorted, or nothing on it",
          vumoNetError: "VUMO Net error",
          invalidReply: "Invalid VUMO reply",
          invalidValue: "Invalid value",
          failedSending: "Failed sending",
          networkError: "Network error",
          centralUnreachable: "Central unit unreachable",
          centralUnreachable_serial: "Serial adapter unreachable",
          unknownCentralVumoAddr: "Unknown VUMO address for central unit",
          disconnected: "Disconnected from bus",
          vumoServerError: "Internal VUMO server error",
          connectionRefused: "Connection refused: {{reason}}",
        },
        deviceDisplayName: {
          unknownWitoutArticleId: "UNKNOWN",
          unknownWithDevice: "UNKNOWN ({{device}})",
        },
        device: {
          KV3: {
            description: "Modbus TCP gateway to VUMO",
          },
          VR2: {
            description: "Central unit for VUMO Smoke Control System",
          },
          "QX2-0_004": {
            description: "Standard dual damper module",
          },
          "QX2-0_108": {
            description: "Dual damper module with dual 0-10V inputs",
          },
          "QX2-0_109": {
            description: "Dual damper module with 0-10V input",
          },
          "QX2-1_004": {
            description: "Standard single damper module",
          },
          "QX2-1_015": {
            description: "Damper module with timer function",
          },
          "QX2-1_021": {
            description: "Damper module with pressure regulation",
          },
          "QX2-1_022": {
            description: "Damper module with external button",
          },
          "QX2-1_108": {
            description: "Damper module with dual 0-10V inputs",
          },
          "QX2-1_109": {
            description: "Damper module with 0-10V input",
          },
          LG1: {
            description: "I/O module with 4 digital I/O",
          },
          N27: {
            description: "I/O module with 64 digital I/O",
          },
          N45: {
            description: "I/O module with 14 digital in and 7 digital out",
          },
          T03: {
            description: "I/O module with 4 digital I/O and 4 relay outputs",
          },
        },
      },
    },
  },
};
