import { type ChangeEvent, type FocusEvent, type HTMLInputTypeAttribute, type ReactNode, useId, useState } from "react";
import { Field, type FieldTone } from "./Field";
import styles from "./fields.module.css";
import { Input } from "./Input";

type InputTextProps = {
  value?: string;
  label?: ReactNode;
  id?: string;
  inputType?: HTMLInputTypeAttribute;
  /** Shown for any error; without it, the web view's own message is. */
  errorMessage?: string;
  warningMessage?: string;
  maxLength?: number;
  min?: number | string;
  max?: number | string;
  disabled?: boolean;
  required?: boolean;
  /** What a text must match unless it is empty. */
  regex?: RegExp;
  /** What a text must pass unless it is empty, where a pattern cannot say it. */
  accepts?: (text: string) => boolean;
  /** Why an edit is not taken at all, or nothing when it is. The field keeps its text, and shows why until it is left. */
  refusal?: (text: string) => string | undefined;
  /** Told of every edit, valid or not. */
  onChange?: (text: string, event: ChangeEvent<HTMLInputElement> | FocusEvent<HTMLInputElement>) => void;
  onError?: (isError: boolean) => void;
  compact?: boolean;
  /** Removes spaces at both ends when the field is left. */
  trim?: boolean;
  className?: string;
};

function labelTone(state: { disabled?: boolean; error: boolean; active: boolean; warning: boolean }): FieldTone {
  if (state.disabled) {
    return "disabled";
  }
  if (state.error) {
    return "error";
  }
  if (!state.active) {
    return "normal";
  }
  return state.warning ? "warning" : "primary";
}

/** A labelled text field. It keeps its own text until `value` changes. */
export function InputText(props: InputTextProps) {
  const { value = "", label, inputType = "text", errorMessage, warningMessage, regex, disabled } = props;
  const ownId = useId();
  const id = props.id ?? ownId;
  const [focused, setFocused] = useState(false);
  const [given, setGiven] = useState(value);
  const [entry, setEntry] = useState({ text: value, validationMessage: "" });
  const [refused, setRefused] = useState<string>();
  if (value !== given) {
    setGiven(value);
    if (value !== entry.text) {
      setEntry({ text: value, validationMessage: "" });
    }
  }

  const breaksPattern = (text: string) =>
    text !== "" && ((regex !== undefined && text.search(regex) < 0) || props.accepts?.(text) === false);
  const error = breaksPattern(entry.text) || entry.validationMessage !== "";

  function edit(text: string, event: ChangeEvent<HTMLInputElement> | FocusEvent<HTMLInputElement>) {
    const reason = props.refusal?.(text);
    if (reason !== undefined) {
      setRefused(reason);
      return;
    }
    const { validationMessage } = event.target;
    setEntry({ text, validationMessage });
    props.onError?.(breaksPattern(text) || validationMessage !== "");
    props.onChange?.(text, event);
  }

  function leave(event: FocusEvent<HTMLInputElement>) {
    setFocused(false);
    setRefused(undefined);
    const trimmed = entry.text.trim();
    if (props.trim && trimmed !== entry.text) {
      event.target.value = trimmed;
      edit(trimmed, event);
    }
  }

  const hasText = entry.text !== "";
  const message = refused ?? (error ? (errorMessage ?? entry.validationMessage) : warningMessage);
  const alarming = error || refused !== undefined;
  return (
    <Field
      id={id}
      label={label}
      floated={hasText || focused}
      tone={labelTone({ disabled, error: alarming, active: hasText && focused, warning: Boolean(warningMessage) })}
      message={message && <span data-tone={alarming ? "error" : "warning"}>*{message}</span>}
      compact={props.compact}
      className={props.className}
    >
      <Input
        id={id}
        type={inputType}
        value={entry.text}
        error={alarming}
        disabled={disabled}
        required={props.required}
        maxLength={props.maxLength}
        min={props.min}
        max={props.max}
        className={styles.wide}
        onChange={(event) => edit(event.target.value, event)}
        onFocus={() => setFocused(true)}
        onBlur={leave}
      />
    </Field>
  );
}
