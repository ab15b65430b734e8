import type { TFunction } from "i18next";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Checkbox, Dialog, ProgressBar } from "@/components";
import { onClose, type ReadState } from "../actions";
import { OverviewList } from "../shared/OverviewList";
import styles from "./dialogs.module.css";
import { NoteList } from "./NoteList";

type Success = Extract<ReadState, { step: "success" }>;

function nameOf({ project, configType }: Success, t: TFunction): string {
  if (configType !== "simple") {
    return project.settings.projectName || t("smoke_configurator.project_settings_cfg.project_name_missing");
  }
  return project.modules.length === 0
    ? t("smoke_configurator.import.success_empty_config")
    : t("smoke_configurator.import.success_simple_config");
}

function ReadResult({ state }: { state: Success }) {
  const { t } = useTranslation();
  const [accepted, setAccepted] = useState(false);
  const hasNotes = state.notes.length > 0;
  return (
    <Dialog
      type={hasNotes ? "warning" : "success"}
      title={`${t("smoke_configurator.import.success_title")}: ${nameOf(state, t)}`}
      className={styles.wide}
      closeButton={onClose}
      continueButton={{ action: state.onImport, disabled: hasNotes && !accepted }}
    >
      <div className={styles.columns}>
        <div className={styles.facts}>
          <OverviewList modules={state.project.modules} />
        </div>
        {hasNotes && (
          <div className={styles.issues}>
            <h3>⚠️ {t("smoke_configurator.import.problems_message")}</h3>
            <NoteList notes={state.notes} bullets />
            <Checkbox checked={accepted} onChange={(event) => setAccepted(event.target.checked)}>
              {t("smoke_configurator.import.confirm_problems")}
            </Checkbox>
          </div>
        )}
      </div>
    </Dialog>
  );
}

export function ReadDialog({ state }: { state: ReadState }) {
  const { t } = useTranslation();
  switch (state.step) {
    case "ongoing":
      return (
        <Dialog type="success" title={t("smoke_configurator.import.extracting_message")}>
          <ProgressBar />
        </Dialog>
      );
    case "success":
      return <ReadResult state={state} />;
    case "failure":
      return (
        <Dialog type="error" title={t("smoke_configurator.import.failed_message")} closeButton={onClose}>
          <NoteList notes={state.notes} />
        </Dialog>
      );
  }
}
