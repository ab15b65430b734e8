import { useTranslation } from "react-i18next";
import { Dialog } from "@/components";
import { type OpenState, onClose } from "../actions";
import styles from "./dialogs.module.css";
import { NoteList } from "./NoteList";

export function OpenDialog({ state }: { state: OpenState }) {
  const { t } = useTranslation();
  const canOpen = state.step === "warning";
  return (
    <Dialog
      type={state.step}
      title={t(`smoke_configurator.import_qxp.${state.step}_message`)}
      closeButton={onClose}
      continueButton={canOpen ? state.onOpen : undefined}
    >
      <div className={styles.stack}>
        <NoteList notes={state.notes} />
        {canOpen && <p>{t("smoke_configurator.import_qxp.warning_can_open")}</p>}
      </div>
    </Dialog>
  );
}
