export default {
  text: {
    web_dff: {
      open_dff: "Open DFF",
      loading: "Loading",
      param: "param",
      mask: "mask",
      errors: "Errors when building DFF",
    },
  },
};
