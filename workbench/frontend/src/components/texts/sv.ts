import type en from "./en";

export default {
  text: {
    component: {
      module: {
        damper: "Spjällmoduler",
        io: "I/O-moduler",
      },
      damper: {
        one: "Spjäll",
      },
      alarm: {
        one: "Larmpunkt",
        multiple: "Larmpunkter",
      },
      io: {
        input: "Ingång",
        output: "Utgång",
        relay: "Relä",
      },
      firecell: {
        one: "Brandcell",
        multiple: "Brandceller",
        all: "Alla brandceller",
        select_one: "Välj brandcell",
        select_multiple: "Välj brandceller",
      },
    },
  },
  richtext: {
    error_boundary: {
      message:
        "<p>Skicka ett mail till <email/> och bifoga en skärmdump på felmeddelandet nedan.\nNi kan även nå oss på telefon: <phone/></p>",
    },
  },
} satisfies typeof en;
