import clsx from "clsx";
import type { ComponentProps } from "react";
import styles from "./fields.module.css";

type InputProps = ComponentProps<"input"> & {
  error?: boolean;
  /** Fades a text that is too long instead of cutting it. */
  overflowShade?: boolean;
};

/** A bare one-line field. `className` and `style` size its box. */
export function Input({ error, overflowShade = true, className, style, ...props }: InputProps) {
  return (
    <span
      className={clsx(styles.box, error && styles.invalid, props.disabled && styles.disabled, className)}
      style={style}
    >
      <input
        autoComplete="off"
        spellCheck={false}
        aria-invalid={error}
        className={clsx(styles.text, overflowShade && styles.shaded)}
        {...props}
      />
    </span>
  );
}
