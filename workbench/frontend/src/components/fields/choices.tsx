import clsx from "clsx";
import type { ComponentProps, ReactNode } from "react";
import styles from "./choices.module.css";

type InputProps = Omit<ComponentProps<"input">, "type" | "children">;

type BareChoiceProps = InputProps & {
  /** Draws the checked control in the text colour instead of the primary colour. */
  currentColorOnChecked?: boolean;
};

type ChoiceProps = BareChoiceProps & { children?: ReactNode };

function BareChoice({
  type,
  currentColorOnChecked,
  className,
  ...props
}: BareChoiceProps & { type: "checkbox" | "radio" }) {
  const classes = clsx(styles.control, styles[type], currentColorOnChecked && styles.currentColor, className);
  return <input type={type} className={classes} {...props} />;
}

function Choice({ children, className, ...props }: ChoiceProps & { type: "checkbox" | "radio" }) {
  return (
    // biome-ignore lint/a11y/noLabelWithoutControl: BareChoice is the input
    <label className={clsx(styles.label, props.disabled && styles.disabled, className)}>
      <BareChoice {...props} />
      {children}
    </label>
  );
}

export function BareCheckbox(props: BareChoiceProps) {
  return <BareChoice type="checkbox" {...props} />;
}

export function Checkbox(props: ChoiceProps) {
  return <Choice type="checkbox" {...props} />;
}

export function BareRadio(props: BareChoiceProps) {
  return <BareChoice type="radio" {...props} />;
}

export function Radio(props: ChoiceProps) {
  return <Choice type="radio" {...props} />;
}

export function ToggleSwitch({ children, className, ...props }: InputProps & { children?: ReactNode }) {
  return (
    <label className={clsx(styles.label, props.disabled && styles.disabled, className)}>
      {children}
      <input type="checkbox" className={clsx(styles.control, styles.toggle)} {...props} />
    </label>
  );
}

/** A radio choice drawn as its title above a picture. */
export function RadioImage({ title, children, className, ...props }: InputProps & { children?: ReactNode }) {
  return (
    <label className={clsx(styles.radioImage, props.disabled && styles.disabled, className)}>
      <input type="radio" className={styles.unseen} {...props} />
      <span className={styles.pill}>{title}</span>
      {children}
    </label>
  );
}
