export default {
  text: {
    cfg_uploader: {
      title_transfer_cfg: "Write to unit",
      title_upload_cfg: "Write to unit",
      central_unit: "Central unit",
      add_module: "Add module",
      add_central_unit: "Add Central unit",
      choose_cfg_file: "Choose CFG-file to write",
      done: "Done",
      confirm_card: {
        transfer_to_central_unit: "Write to the central unit",
        reset_information: "Some unit settings may be reset",
      },
      uploading_card: {
        uploading: "Writing...",
        uploading_to_address: "Writing to {{currentAddress}}...",
        uploading_to_central_unit: "Writing to Central Unit...",
      },
      completed_card: {
        description: "Writing has completed successfully",
      },
      error: {
        refused_writes: "The unit refused {{count}} of the file's {{total}} writes",
        refused_unlisted_writes: "The unit answered writes with another value than the one written",
        empty_file: "The file holds no values to write",
        out_of_range: "The file writes past the last parameter, $3FFF",
        unreadable_file: "The file cannot be read: {{detail}}",
        too_large: "The file is too large to write",
      },
      error_card: {
        description: "Writing has been stopped due to a problem",
        partial_transfer:
          "If a partial write occurred, please try again. A unit with an incomplete configuration may not function as expected",
        answered: "Writes of the file that the unit answered: {{count}} of {{total}}",
        refused_parameters: "These hold another value than the one written: {{parameters}}",
        refused_parameters_and_unnamed:
          "These hold another value than the one written: {{parameters}}, and so do parameters that could not be named",
        refused_unnamed:
          "It answered some writes with another value than the one written; which writes they were is not known",
        first_unanswered: "It may hold the first write, which was sent without an answer that it was taken",
        next_unanswered: "It may also hold the next write, which was sent without an answer that it was taken",
        clearing_unanswered:
          "It may hold RAM $0012 = 0: the server clears that word before the file's writes, and the answer to the clearing did not come",
        restart_unanswered: "It did not answer the restart that follows the file's writes, and may not have restarted",
      },
    },
  },
  richtext: {
    cfg_uploader: {
      confirm_card: {
        transfer_to_module: "Write to module <strong>{{module}}</strong>?",
        transfer_to_units: "Write to <strong>{{units}}</strong> units?",
        transfer_to_no_units: "Write to <strong>no</strong> units?",
        estimated_time_seconds: "Estimated time: <strong>{{time}} seconds</strong>",
        estimated_time_minutes: "Estimated time: <strong>{{time}} minutes</strong>",
      },
    },
  },
};
