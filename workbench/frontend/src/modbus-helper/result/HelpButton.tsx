import { useState } from "react";
import {
  BaseDialog,
  ButtonClose,
  DialogButtons,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogHeading,
} from "@/components";
import { RichText } from "@/i18n/RichText";
import styles from "./result.module.css";

type HelpButtonProps = {
  title: string;
  /** A rich text. */
  textKey: string;
  /** The setting's alternatives. Each is a button that also closes the card. */
  choices: { label: string; choose: () => void }[];
};

/** A "?" that opens a modal card, which explains a setting and lets the user make it. */
export function HelpButton({ title, textKey, choices }: HelpButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <BaseDialog open={open} onOpenChange={setOpen}>
      <button type="button" aria-label={title} className={styles.help} onClick={() => setOpen(true)}>
        ?
      </button>
      <DialogContent>
        <div className={styles.helpHeading}>
          <DialogHeading>{title}</DialogHeading>
          <ButtonClose onClick={() => setOpen(false)} />
        </div>
        <DialogDescription className={styles.helpText}>
          <RichText textKey={textKey} />
        </DialogDescription>
        <DialogButtons>
          {choices.map(({ label, choose }) => (
            <DialogClose key={label} onClick={choose}>
              {label}
            </DialogClose>
          ))}
        </DialogButtons>
      </DialogContent>
    </BaseDialog>
  );
}
