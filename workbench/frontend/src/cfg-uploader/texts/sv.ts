import type en from "./en";

export default {
  text: {
    cfg_uploader: {
      confirm_card: {
        transfer_to_central_unit: "Skriv till centralenheten",
      },
      uploading_card: {
        uploading_to_central_unit: "Skriver till centralenheten...",
      },
      completed_card: {
        description: "Skrivningen är klar",
      },
    },
  },
} satisfies typeof en;
