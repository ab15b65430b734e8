import { type ReactNode, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/components";
import styles from "./wizard.module.css";

/** Long enough to see what was picked before the page turns. */
const PICK_DELAY_MS = 300;

/** A page's one choice: picking makes it and turns the page by itself. */
export function useChoice<T>(initial: T | undefined, onSubmit: (choice: T) => void) {
  const [choice, setChoice] = useState(initial);
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  function pick(picked: T) {
    setChoice(picked);
    clearTimeout(timer.current);
    timer.current = setTimeout(() => onSubmit(picked), PICK_DELAY_MS);
  }
  return { choice, pick, submit: choice === undefined ? undefined : () => onSubmit(choice) };
}

type WizardPageProps = {
  title: string;
  /** Absent while there is nothing to continue with. */
  onSubmit: (() => void) | undefined;
  onBack?: () => void;
  children: ReactNode;
};

export function WizardPage({ title, onSubmit, onBack, children }: WizardPageProps) {
  const { t } = useTranslation();
  return (
    <div className={styles.page}>
      <h1>{title}</h1>
      {children}
      <div className={styles.buttons}>
        {onBack && (
          <Button variant="secondary" onClick={onBack}>
            {t("common.button.back")}
          </Button>
        )}
        <Button disabled={!onSubmit} onClick={onSubmit}>
          {t("common.button.continue")}
        </Button>
      </div>
    </div>
  );
}
