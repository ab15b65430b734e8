import { useState } from "react";
import { flushSync } from "react-dom";
import { BingoNumber } from "./Bingo";
import { PickerField, type PickerProps } from "./PickerField";
import { twoDigits } from "./ranges";

export type SinglePickerProps = PickerProps & {
  value: number | undefined;
  /** Called on Enter, on a click and on leaving the field; with nothing when the text is none of the options. */
  onSelect: (value: number | undefined) => void;
};

export function SinglePicker({ value, onSelect, ...picker }: SinglePickerProps) {
  const { options, disabledOptions } = picker;
  const [open, setOpen] = useState(false);
  const [touched, setTouched] = useState(false);
  const [typed, setTyped] = useState<string>();
  const [given, setGiven] = useState(value);
  if (value !== given) {
    setGiven(value);
    if (value !== undefined) {
      setTyped(undefined);
    }
  }

  const text = typed ?? (value === undefined ? "" : twoDigits(value));
  // A text that is more than a whole number, such as "1.5", is none of the options rather than the number it starts with.
  const wholeNumber = /^\s*\d+\s*$/.test(text) ? Number(text) : undefined;
  const candidate = options.find((option) => option === wholeNumber);

  function commit(choice: number | undefined) {
    // A text that is no option stays, so that the user sees what was wrong.
    if (choice !== undefined) {
      setTyped(undefined);
    }
    onSelect(choice);
  }

  function finish(choice: number | undefined) {
    // `onOptionSelected` may move the focus, and leaving the field must then commit the new text, not the old.
    flushSync(() => {
      commit(choice);
      setOpen(false);
    });
    picker.onOptionSelected?.();
  }

  return (
    <PickerField
      picker={picker}
      text={text}
      error={touched && (candidate === undefined || disabledOptions?.has(candidate) === true)}
      open={open}
      onOpenChange={setOpen}
      onType={setTyped}
      onEnter={() => finish(candidate)}
      onLeave={() => {
        setTouched(true);
        commit(candidate);
      }}
      numbers={() =>
        options.map((option) => (
          <BingoNumber
            key={option}
            tabIndex={-1}
            selected={option === candidate}
            disabled={disabledOptions?.has(option)}
            onClick={() => finish(option)}
          >
            {twoDigits(option)}
          </BingoNumber>
        ))
      }
    />
  );
}
