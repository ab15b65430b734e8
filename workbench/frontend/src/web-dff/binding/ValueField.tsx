import { type KeyboardEvent, useState } from "react";
import { Tooltip } from "@/components";
import styles from "./controls.module.css";

type ValueFieldProps = {
  /** What the unit holds; shown unless the user is editing. */
  text: string;
  readOnly: boolean;
  align: "left" | "right";
  /** The typed text as it is to be kept; nothing refuses the change. */
  accept?: (typed: string) => string | undefined;
  /** Why the text cannot be written, if it cannot. */
  check?: (text: string) => string | undefined;
  onEnter: (text: string) => void;
  /** Why the field shows no value, or why its last write failed. */
  hint?: string;
};

/** A one-line field that polls leave alone while it has the focus, and that only Enter writes. */
export function ValueField(props: ValueFieldProps) {
  const { text, readOnly, align, accept = (typed) => typed, check, onEnter, hint } = props;
  const [draft, setDraft] = useState<{ text: string; message?: string }>();

  function edit(typed: string) {
    const accepted = accept(typed);
    if (accepted !== undefined) {
      setDraft({ text: accepted, message: check?.(accepted) });
    }
  }

  function handleKey({ key, currentTarget }: KeyboardEvent<HTMLInputElement>) {
    if (key === "Escape") {
      currentTarget.blur();
    } else if (key === "Enter" && draft) {
      const message = check?.(draft.text);
      if (message) {
        setDraft({ ...draft, message });
      } else {
        onEnter(draft.text);
        setDraft(undefined);
        currentTarget.blur();
      }
    }
  }

  return (
    <>
      <input
        className={styles.field}
        style={{ textAlign: align }}
        value={draft?.text ?? text}
        readOnly={readOnly}
        spellCheck={false}
        title={draft ? undefined : hint}
        aria-invalid={draft?.message !== undefined}
        onFocus={() => setDraft(readOnly ? undefined : { text })}
        onBlur={() => setDraft(undefined)}
        onChange={(event) => edit(event.target.value)}
        onKeyDown={handleKey}
      />
      {draft?.message && (
        <Tooltip content={draft.message} enabled error className={styles.overlay}>
          <span />
        </Tooltip>
      )}
    </>
  );
}
