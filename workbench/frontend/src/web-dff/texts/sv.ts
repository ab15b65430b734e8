import type en from "./en";

export default {
  text: {
    web_dff: {
      open_dff: "Öppna DFF",
      loading: "Laddar",
      param: "param",
      mask: "mask",
      errors: "Fel när DFF-formuläret byggdes",
    },
  },
} satisfies typeof en;
