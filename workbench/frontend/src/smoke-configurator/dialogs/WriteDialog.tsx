import { useTranslation } from "react-i18next";
import { Dialog, Icons, ProgressBar } from "@/components";
import { refusedWritesText, UNANSWERED_TEXTS } from "@/vumo/cfgUpload";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { useWindowKeptOpen } from "@/window-chrome";
import { errorText, onClose, type WriteState, type WriteWent } from "../actions";
import styles from "./dialogs.module.css";
import { WriteConfirmation } from "./WriteConfirmation";

/**
 * Why the write stopped, and what the unit is known to hold: how many writes it answered, which it refused, and
 * whether it may hold a write whose answer was lost. An incomplete configuration is warned of only where some went.
 */
function WriteFailureText({
  error,
  bus,
  went,
}: {
  error: CommunicationError;
  bus: BusConnectionProps;
  went: WriteWent;
}) {
  const { t } = useTranslation();
  const { answered, unanswered, partial, refused, writes } = went;
  const unansweredKey = UNANSWERED_TEXTS[unanswered];
  const known = [
    answered && t("smoke_configurator.write_project.failure.answered", answered),
    unansweredKey && t(unansweredKey),
  ].filter((sentence) => typeof sentence === "string");
  const failureKey = partial ? "description" : "stopped";
  return (
    <>
      <p className={styles.lines}>
        {t(`smoke_configurator.write_project.failure.${failureKey}`, { error: errorText(error, bus) })}
      </p>
      {known.length > 0 && <p>{known.map((sentence) => `${sentence}.`).join(" ")}</p>}
      {refused.length > 0 && <p>{refusedWritesText(writes, refused, t)}</p>}
    </>
  );
}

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
          <WriteFailureText error={state.error} bus={state.bus} went={state.went} />
        </Dialog>
      );
    case "beforeWritefailure":
      return (
        <Dialog
          type="error"
          title={failureTitle}
          closeButton={onClose}
          continueButton={state.onRetry && { label: t("common.button.try_again"), action: state.onRetry }}
        >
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
