import clsx from "clsx";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Checkbox, InputText, Select } from "@/components";
import {
  ASCII_REGEX,
  type Do4,
  Do4Schema,
  isValidWatchdog,
  LANGUAGE_OPTIONS,
  PIN_REGEX,
  type ProjectSettingsValidation,
  translateOptions,
  watchdogFromText,
} from "@/smoke-project/model";
import { MAX_NAME_LENGTH, useSectionMarkerRefusal } from "../shared/fields";
import { ErrorTip, HelpMark } from "../shared/tips";
import { changeProject, selectActiveError, selectProjectSettings, useSmokeConfigStore } from "../store";
import styles from "./SidePanel.module.css";

type SettingProps = {
  field: ProjectSettingsValidation["field"];
  /** A button rather than a labelled field. */
  unlabelled?: boolean;
  children: ReactNode;
};

/** Points at its field while the active error names that. */
export function Setting({ field, unlabelled, children }: SettingProps) {
  const { t } = useTranslation();
  const error = useSmokeConfigStore(selectActiveError);
  return (
    <div className={clsx(styles.setting, unlabelled && styles.unlabelled)}>
      {children}
      {error?.type === "ProjectSettings" && error.field === field && (
        <ErrorTip text={t(error.message, { firecell: error.fireCell })} side="right" />
      )}
    </div>
  );
}

function WatchdogField({ seconds }: { seconds: number | undefined }) {
  const { t } = useTranslation();
  // The seconds are stored as typed, so that validation refuses what the field calls wrong.
  function change(text: string) {
    changeProject({ type: "changeWatchdogTimeout", watchdogTimeout: watchdogFromText(text) });
  }
  const accepts = (text: string) => {
    const typed = watchdogFromText(text);
    return typed !== undefined && isValidWatchdog(typed);
  };
  const label = (
    <span className={styles.helpedLabel}>
      {t("smoke_configurator.project_settings_cfg.watchdog_timeout")}
      <HelpMark text={t("smoke_configurator.project_settings_cfg.watchdog_explanation")} className={styles.help} />
    </span>
  );
  return (
    <InputText
      id="Watchdog"
      label={label}
      inputType="number"
      value={seconds?.toString()}
      accepts={accepts}
      errorMessage={t("smoke_configurator.project_settings_cfg.error.timeout")}
      warningMessage={seconds === 0 ? t("smoke_configurator.project_settings_cfg.watchdog_warning") : undefined}
      trim
      onChange={change}
    />
  );
}

function RelayOutput({ do4 }: { do4: Do4 }) {
  const { t } = useTranslation();
  return (
    <fieldset id="do4" className={styles.relayOutput}>
      <legend>{t("smoke_configurator.project_settings_cfg.do4_title")}</legend>
      {Do4Schema.keyof().options.map((flag) => (
        <Checkbox
          key={flag}
          checked={do4[flag]}
          onChange={(event) => changeProject({ type: "changeDo4", do4: { ...do4, [flag]: event.target.checked } })}
        >
          {t(`smoke_configurator.project_settings_cfg.do4.${flag}`)}
        </Checkbox>
      ))}
    </fieldset>
  );
}

export function ProjectSettingsForm() {
  const { t } = useTranslation();
  const refuseSectionMarker = useSectionMarkerRefusal();
  const settings = useSmokeConfigStore(selectProjectSettings);
  return (
    <div>
      <Setting field="Name">
        <InputText
          id="Name"
          label={t("smoke_configurator.project_settings_cfg.project_name")}
          value={settings.projectName}
          maxLength={MAX_NAME_LENGTH}
          regex={ASCII_REGEX}
          errorMessage={t("smoke_configurator.project_settings_cfg.error.invalid_characters")}
          refusal={refuseSectionMarker}
          trim
          onChange={(name) => changeProject({ type: "changeProjectName", name })}
        />
      </Setting>
      <Setting field="Watchdog">
        <WatchdogField seconds={settings.watchdogTimeout} />
      </Setting>
      {/* Not a number field: that would show a unit's PIN with letters as empty, and take "1e10" or "-123". */}
      <Setting field="PIN">
        <InputText
          id="PIN"
          label={t("smoke_configurator.project_settings_cfg.pin_code")}
          value={settings.pin}
          regex={PIN_REGEX}
          errorMessage={t("smoke_configurator.project_settings_cfg.error.pin_format")}
          onChange={(pin) => changeProject({ type: "changePin", pin })}
        />
      </Setting>
      <Select
        id="Language"
        label={t("smoke_configurator.project_settings_cfg.language")}
        options={translateOptions(LANGUAGE_OPTIONS, t)}
        value={settings.language}
        onChange={(language) => changeProject({ type: "changeLanguage", language })}
      />
      <RelayOutput do4={settings.do4} />
    </div>
  );
}
