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
  if (value !== given) {
    setGiven(value);
    if (value !== entry.text) {
      setEntry({ text: value, validationMessage: "" });
    }
  }

  const breaksPattern = (text: string) => text !== "" && regex !== undefined && text.search(regex) < 0;
  const error = breaksPattern(entry.text) || entry.validationMessage !== "";

  function edit(text: string, event: ChangeEvent<HTMLInputElement> | FocusEvent<HTMLInputElement>) {
    const { validationMessage } = event.target;
    setEntry({ text, validationMessage });
    props.onError?.(breaksPattern(text) || validationMessage !== "");
    props.onChange?.(text, event);
  }

  function leave(event: FocusEvent<HTMLInputElement>) {
    setFocused(false);
    const trimmed = entry.text.trim();
    if (props.trim && trimmed !== entry.text) {
      event.target.value = trimmed;
      edit(trimmed, event);
    }
  }

  const hasText = entry.text !== "";
  const message = error ? (errorMessage ?? entry.validationMessage) : warningMessage;
  return (
    <Field
      id={id}
      label={label}
      floated={hasText || focused}
      tone={labelTone({ disabled, error, active: hasText && focused, warning: Boolean(warningMessage) })}
      message={message && <span data-tone={error ? "error" : "warning"}>*{message}</span>}
      compact={props.compact}
      className={props.className}
    >
      <Input
        id={id}
        type={inputType}
        value={entry.text}
        error={error}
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
