import { useDismiss, useInteractions, useMergeRefs } from "@floating-ui/react";
import type { KeyboardEvent, ReactNode, RefObject } from "react";
import fieldStyles from "../fields/fields.module.css";
import { Input } from "../fields/Input";
import { FloatingPortal } from "../floating/OverlayLayer";
import { useDropdown } from "../floating/useDropdown";
import { BingoContainer } from "./Bingo";

/** What both modes of the number picker take. */
export type PickerProps = {
  options: readonly number[];
  disabledOptions?: ReadonlySet<number>;
  /** Called when Enter or a click on a number has finished the choice. */
  onOptionSelected?: () => void;
  placeholder?: string;
  disabled?: boolean;
  id?: string;
  className?: string;
  inputRef?: RefObject<HTMLInputElement | null>;
};

type PickerFieldProps = {
  picker: PickerProps;
  text: string;
  error: boolean;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onType: (text: string) => void;
  onEnter: () => void;
  onLeave: () => void;
  /** The number buttons; only asked for while the grid is open. */
  numbers: () => ReactNode;
};

/** A text field with a grid of numbers below it. The field keeps the focus while the grid is used. */
export function PickerField({ picker, text, error, open, onOpenChange, ...props }: PickerFieldProps) {
  const { context, refs, floatingStyles } = useDropdown(open, onOpenChange);
  const { getReferenceProps, getFloatingProps } = useInteractions([useDismiss(context)]);

  function onKeyDown(event: KeyboardEvent) {
    if (event.key === "Enter") {
      event.preventDefault();
      props.onEnter();
    }
  }

  return (
    <>
      <Input
        ref={useMergeRefs([refs.setReference, picker.inputRef])}
        id={picker.id}
        className={picker.className}
        placeholder={picker.placeholder}
        disabled={picker.disabled}
        value={text}
        error={error}
        {...getReferenceProps({ onKeyDown })}
        onChange={(event) => props.onType(event.target.value)}
        onClick={() => onOpenChange(true)}
        onFocus={(event) => {
          event.target.select();
          onOpenChange(true);
        }}
        onBlur={() => {
          onOpenChange(false);
          props.onLeave();
        }}
      />
      {open && !picker.disabled && (
        <FloatingPortal>
          <BingoContainer
            ref={refs.setFloating}
            className={fieldStyles.dropdown}
            style={floatingStyles}
            {...getFloatingProps({ onMouseDown: (event) => event.preventDefault() })}
          >
            {props.numbers()}
          </BingoContainer>
        </FloatingPortal>
      )}
    </>
  );
}
