import { useTranslation } from "react-i18next";
import { Dialog, Icons, ProgressBar } from "@/components";
import { useWindowKeptOpen } from "@/window-chrome";
import { errorText, onClose, type WriteState } from "../actions";
import styles from "./dialogs.module.css";
import { WriteConfirmation } from "./WriteConfirmation";

export function WriteDialog({ state }: { state: WriteState }) {
  const { t } = useTranslation();
  // The unit's smoke task is off until the last words are written, and closing would end the upload unreported.
  useWindowKeptOpen(state.step === "ongoing");
  const failureTitle = t("smoke_configurator.write_project.failure.title");
  switch (state.step) {
    case "confirm":
      return <WriteConfirmation {...state} />;
    case "ongoing":
      return (
        <Dialog type="success" title={t("cfg_uploader.uploading_card.uploading_to_central_unit")}>
          <ProgressBar value={state.progress} large />
        </Dialog>
      );
    case "writeFailure":
      return (
        <Dialog
          type="error"
          title={failureTitle}
          closeButton={state.onCancel}
          continueButton={{ label: t("common.button.try_again"), action: state.onRetry }}
        >
          <p className={styles.lines}>
            {t("smoke_configurator.write_project.failure.description", { error: errorText(state.error) })}
          </p>
        </Dialog>
      );
    case "beforeWritefailure":
      return (
        <Dialog type="error" title={failureTitle} closeButton={onClose}>
          <p className={styles.lines}>{state.error}</p>
        </Dialog>
      );
    case "success":
      return (
        <Dialog
          type="success"
          title={t("common.dialog.completed")}
          continueButton={{ label: t("common.button.close"), action: onClose }}
        >
          <div className={styles.completed}>
            {t("cfg_uploader.completed_card.description")}.
            <Icons.CheckCircle size={56} className={styles.checkMark} />
          </div>
        </Dialog>
      );
  }
}
