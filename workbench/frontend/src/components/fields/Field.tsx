import clsx from "clsx";
import type { CSSProperties, ReactNode } from "react";
import styles from "./fields.module.css";

export type FieldTone = "normal" | "primary" | "warning" | "error" | "disabled";

type FieldProps = {
  /** The id of the control that the label names. */
  id: string;
  label?: ReactNode;
  /** Whether the label stands above the control; otherwise it rests inside it like a placeholder. */
  floated: boolean;
  tone: FieldTone;
  message?: ReactNode;
  /** Leaves out the message line, and the room above unless there is a label. */
  compact?: boolean;
  className?: string;
  style?: CSSProperties;
  children: ReactNode;
};

/** The label and message line around a control, so that all kinds of field line up in a form. */
export function Field({ id, label, floated, tone, message, compact, className, style, children }: FieldProps) {
  return (
    <div className={clsx(styles.field, (label || !compact) && styles.roomAbove, className)} style={style}>
      {children}
      {label && (
        <label htmlFor={id} className={clsx(styles.label, floated && styles.floated)} data-tone={tone}>
          {label}
        </label>
      )}
      {!compact && <div className={styles.message}>{message}</div>}
    </div>
  );
}
