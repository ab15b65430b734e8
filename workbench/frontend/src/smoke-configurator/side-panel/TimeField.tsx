import type { KeyboardEvent } from "react";
import { Input } from "@/components";

const MINUTES_START = 3;
const LAST_HOUR = "23";

/** "HH:mm" with the digit typed over it at the caret, and where the caret goes. The result is always a time of day. */
export function typeDigit(time: string, caret: number, digit: string): [time: string, caret: number] {
  const start = time[caret] === ":" ? MINUTES_START : caret;
  if (start >= time.length) {
    return [time, start];
  }
  // A digit too high to be the tens is the whole number.
  const isWhole = (start === 0 && digit > "2") || (start === MINUTES_START && digit > "5");
  const typed = isWhole ? `0${digit}` : digit;
  const end = start + typed.length;
  const [hour = "", minute] = (time.slice(0, start) + typed + time.slice(end)).split(":");
  return [`${hour > LAST_HOUR ? LAST_HOUR : hour}:${minute}`, time[end] === ":" ? MINUTES_START : end];
}

type TimeFieldProps = {
  id: string;
  value: string;
  disabled: boolean;
  className?: string;
  onChange: (time: string) => void;
};

/** Digits type over the time, and nothing erases it. The web view's own field is no use: it may show AM and PM. */
export function TimeField({ onChange, ...props }: TimeFieldProps) {
  function onKeyDown(event: KeyboardEvent<HTMLInputElement>) {
    const input = event.currentTarget;
    if (event.key === "Backspace" || event.key === "Delete") {
      event.preventDefault();
    } else if (/^\d$/.test(event.key)) {
      event.preventDefault();
      const [time, caret] = typeDigit(props.value, input.selectionStart ?? 0, event.key);
      input.value = time;
      input.setSelectionRange(caret, caret);
      onChange(time);
    }
  }

  return (
    <Input
      {...props}
      inputMode="numeric"
      overflowShade={false}
      onKeyDown={onKeyDown}
      onBeforeInput={(event) => event.preventDefault()}
      onChange={() => onChange(props.value)}
      onFocus={(event) => event.target.select()}
    />
  );
}
