import { useEffect, useEffectEvent, useState } from "react";
import { flushSync } from "react-dom";
import { BingoNumber } from "./Bingo";
import { PickerField, type PickerProps } from "./PickerField";
import { formatRanges, parseRanges, twoDigits } from "./ranges";

export type RangesPickerProps = PickerProps & {
  /** Sorted. */
  value: readonly number[];
  onSelect: (value: number[]) => void;
};

type Drag = { from: number; to: number };

/** A drag that starts on a selected number deselects its run; any other selects it. */
function looksSelected(option: number, value: readonly number[], drag: Drag | undefined): boolean {
  const dragged = drag && Math.min(drag.from, drag.to) <= option && option <= Math.max(drag.from, drag.to);
  return dragged ? !value.includes(drag.from) : value.includes(option);
}

export function RangesPicker({ value, onSelect, ...picker }: RangesPickerProps) {
  const { options, disabledOptions } = picker;
  const [open, setOpen] = useState(false);
  const [touched, setTouched] = useState(false);
  const [drag, setDrag] = useState<Drag>();
  const [typed, setTyped] = useState<string>();

  // A change from elsewhere, such as an undo, replaces a typed text that no longer tells the value.
  const formatted = formatRanges(value);
  const [given, setGiven] = useState(formatted);
  if (formatted !== given) {
    setGiven(formatted);
    if (typed !== undefined && formatRanges(parseRanges(typed, options)) !== formatted) {
      setTyped(undefined);
    }
  }

  function type(text: string) {
    setTyped(text);
    const list = parseRanges(text, options);
    if (formatRanges(list) !== formatted) {
      onSelect(list);
    }
  }

  function extendDrag(to: number) {
    // React would put a move off until later, and a release that came first would end the drag short.
    if (drag) {
      flushSync(() => setDrag({ ...drag, to }));
    }
  }

  function commit() {
    onSelect(options.filter((option) => looksSelected(option, value, drag)));
    setDrag(undefined);
    setTyped(undefined);
  }

  const dragging = drag !== undefined;
  const endDrag = useEffectEvent(commit);
  useEffect(() => {
    if (!dragging) {
      return;
    }
    const onMouseUp = () => endDrag();
    window.addEventListener("mouseup", onMouseUp);
    return () => window.removeEventListener("mouseup", onMouseUp);
  }, [dragging]);

  return (
    <PickerField
      picker={picker}
      text={typed ?? formatted}
      error={touched && value.some((number) => disabledOptions?.has(number))}
      open={open}
      onOpenChange={setOpen}
      onType={type}
      onEnter={() => {
        commit();
        setOpen(false);
        picker.onOptionSelected?.();
      }}
      onLeave={() => setTouched(true)}
      numbers={() =>
        options.map((option) => (
          <BingoNumber
            key={option}
            tabIndex={-1}
            selected={looksSelected(option, value, drag)}
            disabled={disabledOptions?.has(option)}
            onMouseDown={() => setDrag({ from: option, to: option })}
            onMouseEnter={() => extendDrag(option)}
          >
            {twoDigits(option)}
          </BingoNumber>
        ))
      }
    />
  );
}
