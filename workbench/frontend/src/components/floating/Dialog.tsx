import clsx from "clsx";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Button, type ButtonProps } from "../buttons/Button";
import { BaseDialog, DialogButtons, DialogContent, DialogHeading, type DialogType } from "./BaseDialog";
import styles from "./Dialog.module.css";

type Action = () => void;
type DialogButton = { label?: string; action: Action; disabled?: boolean };

type DialogProps = {
  type: DialogType;
  title: ReactNode;
  children?: ReactNode;
  /** Labelled "Cancel" unless it says otherwise. */
  closeButton?: Action | DialogButton;
  alternativeButton?: DialogButton & { label: string };
  /** Labelled "Continue" unless it says otherwise. */
  continueButton?: Action | DialogButton;
  className?: string;
  /**
   * For a card of bounded height: its text scrolls in its own box, so that the heading and the buttons stay in view
   * however long the text grows.
   */
  textScrolls?: boolean;
};

type ActionButtonProps = { button?: Action | DialogButton; variant: ButtonProps["variant"]; defaultLabel?: string };

function ActionButton({ button, variant, defaultLabel }: ActionButtonProps) {
  if (!button) {
    return null;
  }
  const { label = defaultLabel, action, disabled }: DialogButton = "action" in button ? button : { action: button };
  return (
    <Button variant={variant} disabled={disabled} onClick={() => action()}>
      {label}
    </Button>
  );
}

function Message({ type, title, children, closeButton, alternativeButton, continueButton, textScrolls }: DialogProps) {
  const { t } = useTranslation();
  return (
    <>
      <DialogHeading type={type}>{title}</DialogHeading>
      {children && <div className={clsx(styles.description, textScrolls && styles.scrolling)}>{children}</div>}
      {(closeButton || alternativeButton || continueButton) && (
        <DialogButtons>
          <ActionButton button={closeButton} variant="secondary" defaultLabel={t("common.button.cancel")} />
          <ActionButton button={alternativeButton} variant="secondary" />
          <ActionButton button={continueButton} variant="primary" defaultLabel={t("common.button.continue")} />
        </DialogButtons>
      )}
    </>
  );
}

/** A modal message. It is open for as long as it is shown: neither Escape nor a click outside closes it. */
export function Dialog(props: DialogProps) {
  return (
    <BaseDialog open>
      <DialogContent className={clsx(props.textScrolls && styles.textScrolls, props.className)}>
        <Message {...props} />
      </DialogContent>
    </BaseDialog>
  );
}

/** The same message as a card in the page. */
export function DialogWithoutModal(props: DialogProps) {
  return (
    <BaseDialog>
      <div className={clsx(styles.panel, props.textScrolls && styles.textScrolls, props.className)}>
        <Message {...props} />
      </div>
    </BaseDialog>
  );
}
