import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { Table } from "@/components";
import styles from "./LogViewer.module.css";
import { type DateTime, formatDate, formatTime, secondsBetween } from "./log/dateTime";
import type { InterpretedLogEntry } from "./log/interpretLog";

const COLUMNS = ["date", "time", "event", "from", "to"] as const;
const SHORT_PAUSE_S = 15;
const LONG_PAUSE_S = 3600;

/** The line above a row is thicker the longer nothing happened. */
function pauseClass(seconds: number): string | undefined {
  if (seconds >= LONG_PAUSE_S) {
    return styles.longPause;
  }
  return seconds >= SHORT_PAUSE_S ? styles.shortPause : undefined;
}

const Row = memo(function Draw({ row, above }: { row: InterpretedLogEntry; above: DateTime | undefined }) {
  const { dateTime, description, change } = row;
  const date = dateTime && formatDate(dateTime);
  const startsDay = date !== undefined && date !== (above && formatDate(above));
  return (
    <tr className={dateTime && above && pauseClass(secondsBetween(dateTime, above))}>
      <td className={clsx(startsDay && styles.day)}>{startsDay && date}</td>
      <td className={styles.time}>{dateTime ? formatTime(dateTime) : "?"}</td>
      <td colSpan={change ? 1 : 3} className={clsx(!change && styles.event)}>
        {description}
      </td>
      {change && <td>{change.from}</td>}
      {change && <td>{change.to}</td>}
    </tr>
  );
});

export function LogTable({ rows }: { rows: readonly InterpretedLogEntry[] }) {
  const { t } = useTranslation();
  return (
    <Table className={styles.log}>
      <thead>
        <tr>
          {COLUMNS.map((column) => (
            <th key={column} data-column={column}>
              {t(`log_viewer.header.${column}`)}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {rows.map((row, index) => (
          <Row key={row.key} row={row} above={rows[index - 1]?.dateTime} />
        ))}
      </tbody>
    </Table>
  );
}
