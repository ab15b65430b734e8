import { type KeyboardEvent, useLayoutEffect, useRef, useState } from "react";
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
  /** Why Enter writes nothing until the user has typed: the unit's value is not known, so there is none to write. */
  nothingToWrite?: string;
  /**
   * An Enter that `check` refuses gives up the typed text, which no editing could make writable, and the field shows
   * what is known of the unit again.
   */
  dropsRefusedText?: boolean;
  onEnter: (text: string) => void;
  /** Why the field shows no value, or why its last write failed. */
  hint?: string;
};

/**
 * A one-line field that polls leave alone while the user types in it, and that only Enter writes, and only what was
 * typed. Until a key is typed it shows what the unit holds, and its complaint is asked again at every drawing, so that
 * neither outlives its cause.
 */
export function ValueField(props: ValueFieldProps) {
  const {
    text,
    readOnly,
    align,
    accept = (typed) => typed,
    check,
    onEnter,
    hint,
    nothingToWrite,
    dropsRefusedText,
  } = props;
  // Typed text, or none while the field shows the unit's; `refused` once Enter was pressed on what it shows.
  const [draft, setDraft] = useState<{ typed?: string; refused?: boolean }>();
  const input = useRef<HTMLInputElement>(null);
  // What the field shows of the unit after a refused Enter is selected, so that the next key types over it.
  useLayoutEffect(() => {
    if (draft?.refused && draft.typed === undefined) {
      input.current?.select();
    }
  }, [draft]);
  const shown = draft?.typed ?? text;
  const complaint = () => (draft?.typed === undefined && nothingToWrite) || check?.(shown);
  const message = draft?.typed !== undefined || draft?.refused ? complaint() : undefined;

  function edit(typed: string) {
    const accepted = accept(typed);
    if (accepted !== undefined) {
      setDraft({ typed: accepted });
    }
  }

  function handleKey({ key, currentTarget }: KeyboardEvent<HTMLInputElement>) {
    if (key === "Escape") {
      currentTarget.blur();
    } else if (key === "Enter" && draft) {
      if (complaint() && dropsRefusedText) {
        // Typed text left in a red field reads as a value; the field shows what is known of the unit instead, ready
        // to be typed over.
        setDraft({ refused: true });
      } else if (complaint()) {
        setDraft({ ...draft, refused: true });
      } else if (draft.typed === undefined) {
        // The unit holds what the field shows; writing the shown text back could change it, as a number shown
        // rounded or scaled, or a text with characters that the field shows as "?".
        setDraft(undefined);
        currentTarget.blur();
      } else {
        onEnter(shown);
        setDraft(undefined);
        currentTarget.blur();
      }
    }
  }

  return (
    <>
      <input
        ref={input}
        className={styles.field}
        style={{ textAlign: align }}
        value={shown}
        readOnly={readOnly}
        spellCheck={false}
        title={draft ? undefined : hint}
        aria-invalid={message !== undefined}
        onFocus={() => setDraft(readOnly ? undefined : {})}
        onBlur={() => setDraft(undefined)}
        onChange={(event) => edit(event.target.value)}
        onKeyDown={handleKey}
      />
      {message && (
        <Tooltip content={message} enabled error className={styles.overlay}>
          <span />
        </Tooltip>
      )}
    </>
  );
}
