export default {
  text: {
    web_dff: {
      open_dff: "Open DFF",
      loading: "Loading",
      param: "param",
      mask: "mask",
      cannot_open: '"{{file}}" cannot be opened: {{reason}}',
      not_read: "Not read: {{reason}}",
      not_written: "Not written: {{reason}}",
      not_confirmed: "Not known whether written: {{reason}}",
      written_in_part: "Written in part: {{reason}}",
      value_unknown: "The unit's value is not known, so nothing can be written",
      not_taken: "the unit kept another value",
      text_too_long: "The unit holds at most {{count}} characters of this text",
      text_character: "The unit cannot hold “{{character}}”",
      type_not_read: "the unit's type could not be read: {{reason}}",
      left_unit: "the form left the unit before the write was sent",
      other_type: "the module at {{address}} is of type {{type}}, not the {{expected}} that the form was opened for",
      other_central_type: "the central unit is of type {{type}}, not the {{expected}} that the form was opened for",
      errors: "Errors when building DFF",
    },
  },
};
