import type { ReactNode } from "react";
import styles from "./ButtonGroup.module.css";

type ButtonGroupProps<T> = {
  options: readonly { label: ReactNode; value: T }[];
  value: T;
  onChange: (value: T) => void;
  disabled?: boolean;
};

/** A row of equally wide segments, one of them chosen. */
export function ButtonGroup<T>({ options, value, onChange, disabled }: ButtonGroupProps<T>) {
  const chosen = options.findIndex((option) => option.value === value);
  return (
    <fieldset className={styles.group} disabled={disabled}>
      <div className={styles.segments}>
        {chosen >= 0 && (
          <span
            className={styles.highlight}
            style={{ width: `${100 / options.length}%`, transform: `translateX(${100 * chosen}%)` }}
          />
        )}
        {options.map((option, index) => (
          <button
            key={String(option.value)}
            type="button"
            className={styles.segment}
            aria-pressed={index === chosen}
            onClick={() => onChange(option.value)}
          >
            {option.label}
          </button>
        ))}
      </div>
    </fieldset>
  );
}
