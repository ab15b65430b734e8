import clsx from "clsx";
import styles from "./ProgressBar.module.css";

type ProgressBarProps = {
  /** From 0 to 1. Without it the bar runs endlessly. */
  value?: number;
  large?: boolean;
};

export function ProgressBar({ value, large }: ProgressBarProps) {
  return (
    <div
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={1}
      aria-valuenow={value}
      className={clsx(styles.track, large && styles.large)}
    >
      {value === undefined ? (
        <div key="endless" className={styles.endless} />
      ) : (
        <div key="filled" className={styles.filled} style={{ width: `${100 * value}%` }} />
      )}
    </div>
  );
}
