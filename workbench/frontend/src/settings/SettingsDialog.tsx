import { useTranslation } from "react-i18next";
import { BaseDialog, DialogContent, DialogHeading, FormCard, Icons, keepsDialogsOpen, Radio } from "@/components";
import { changeAppLanguage, languages } from "@/i18n";
import styles from "./SettingsDialog.module.css";
import { useSettingsContext } from "./SettingsProvider";

export function SettingsButton() {
  const { t } = useTranslation();
  const { enabled, open, setOpen } = useSettingsContext();
  if (!enabled) {
    return null;
  }
  return (
    <button
      type="button"
      id="settings-button"
      aria-label={t("settings.title")}
      className={styles.button}
      onClick={() => setOpen(!open)}
      {...keepsDialogsOpen}
    >
      <Icons.More />
    </button>
  );
}

export function SettingsDialog() {
  const { t, i18n } = useTranslation();
  const { open, setOpen } = useSettingsContext();
  const names = { en: t("settings.english"), sv: t("settings.swedish") };
  return (
    <BaseDialog open={open} onOpenChange={setOpen}>
      <DialogContent alignment="top-right" className={styles.dialog}>
        <DialogHeading>{t("settings.title")}</DialogHeading>
        <FormCard title={t("settings.language")}>
          {languages.map((language) => (
            <Radio
              key={language}
              name="language"
              checked={i18n.resolvedLanguage === language}
              onChange={() => changeAppLanguage(language)}
            >
              {names[language]}
            </Radio>
          ))}
        </FormCard>
      </DialogContent>
    </BaseDialog>
  );
}
