export default {
  text: {
    component: {
      module: {
        damper: "Damper modules",
        io: "I/O modules",
      },
      damper: {
        one: "Damper",
      },
      alarm: {
        one: "Alarm point",
        multiple: "Alarm points",
      },
      io: {
        input: "Input",
        output: "Output",
        relay: "Relay",
      },
      firecell: {
        one: "Fire cell",
        multiple: "Fire cells",
        all: "All fire cells",
        select_one: "Select fire cell",
        select_multiple: "Select fire cells",
      },
    },
  },
  richtext: {
    error_boundary: {
      message:
        "<p>Send an email to <email/> and attach a screenshot with error message below.\nYou can also contact us on: <phone/></p>",
    },
  },
};
