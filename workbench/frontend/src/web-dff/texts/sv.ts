import type en from "./en";

export default {
  text: {
    web_dff: {
      open_dff: "Öppna DFF",
      loading: "Laddar",
      param: "param",
      mask: "mask",
      cannot_open: '"{{file}}" kan inte öppnas: {{reason}}',
      not_read: "Inte läst: {{reason}}",
      not_written: "Inte skrivet: {{reason}}",
      not_confirmed: "Okänt om det skrevs: {{reason}}",
      written_in_part: "Delvis skrivet: {{reason}}",
      value_unknown: "Enhetens värde är okänt, så inget kan skrivas",
      not_taken: "enheten behöll ett annat värde",
      text_too_long: "Enheten rymmer högst {{count}} tecken av den här texten",
      text_character: "Enheten kan inte lagra ”{{character}}”",
      type_not_read: "enhetens typ kunde inte läsas: {{reason}}",
      left_unit: "formuläret lämnade enheten innan skrivningen skickades",
      other_type: "modulen på {{address}} är av typen {{type}}, inte den {{expected}} som formuläret öppnades för",
      other_central_type: "centralenheten är av typen {{type}}, inte den {{expected}} som formuläret öppnades för",
      errors: "Fel när DFF-formuläret byggdes",
    },
  },
} satisfies typeof en;
