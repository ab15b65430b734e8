export default {
  text: {
    cfg_uploader: {
      confirm_card: {
        transfer_to_central_unit: "Write to the central unit",
      },
      uploading_card: {
        uploading_to_central_unit: "Writing to Central Unit...",
      },
      completed_card: {
        description: "Writing has completed successfully",
      },
    },
  },
};
