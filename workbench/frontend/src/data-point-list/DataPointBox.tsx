import clsx from "clsx";
import { Tooltip } from "@/components";
import type { Columns, NamedDataPoint } from "./blocks";
import styles from "./DataPointList.module.css";

/** The keys of the data points whose details are shown, in the order they were picked. */
export type Expansion = { keys: readonly string[]; toggle: (key: string) => void; collapse: (keys: string[]) => void };

type DataPointBoxProps = {
  named: NamedDataPoint;
  columns: Columns;
  expansion: Expansion;
  /** A box too narrow for any label names its data point in a tooltip only. */
  label: "across" | "upright" | "none";
  className?: string;
};

export function DataPointBox({ named: { key, dataPoint }, columns, expansion, label, className }: DataPointBoxProps) {
  return (
    <div className={clsx(styles.place, className)} style={{ gridColumn: `${columns.start + 1} / ${columns.end + 1}` }}>
      <Tooltip content={key} className={styles.anchor}>
        <button
          type="button"
          className={clsx(styles.box, dataPoint.vumoWritable && styles.writable)}
          aria-label={key}
          aria-pressed={expansion.keys.includes(key)}
          onClick={() => expansion.toggle(key)}
        >
          {label !== "none" && <span className={styles[label]}>{key}</span>}
        </button>
      </Tooltip>
    </div>
  );
}
