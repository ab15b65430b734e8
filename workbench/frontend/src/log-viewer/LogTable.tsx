import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { Table } from "@/components";
import styles from "./LogTable.module.css";
import { type DateTime, formatDate, formatTime, isSameDay, secondsBetween } from "./log/dateTime";
import type { InterpretedLogEntry } from "./log/interpretLog";

const COLUMNS = ["date", "time", "event", "from", "to"] as const;
const SHORT_PAUSE_S = 15;
const LONG_PAUSE_S = 3600;

type RowProps = { row: InterpretedLogEntry; above: DateTime | undefined };

/** A run of rows with the same date, or without any. */
type Day = { key: string; date: string; rows: RowProps[] };

function splitIntoDays(rows: readonly InterpretedLogEntry[]): Day[] {
  const days: Day[] = [];
  // A clock that was set back repeats a date. Counting the repeats keeps a day's key while others are added.
  const repeats = new Map<string, number>();
  for (const [index, row] of rows.entries()) {
    const above = rows[index - 1]?.dateTime;
    if (index === 0 || !isSameDay(row.dateTime, above)) {
      const date = row.dateTime ? formatDate(row.dateTime) : "";
      repeats.set(date, (repeats.get(date) ?? 0) + 1);
      days.push({ key: `${date}/${repeats.get(date)}`, date, rows: [] });
    }
    days.at(-1)?.rows.push({ row, above });
  }
  return days;
}

/** The line above a row is thicker the longer nothing happened. */
function pauseClass(seconds: number): string | undefined {
  if (seconds >= LONG_PAUSE_S) {
    return styles.longPause;
  }
  return seconds >= SHORT_PAUSE_S ? styles.shortPause : undefined;
}

const Row = memo(function Draw({ row: { dateTime, description, change }, above }: RowProps) {
  return (
    <tr className={clsx(styles.row, dateTime && above && pauseClass(secondsBetween(dateTime, above)))}>
      <td className={styles.time}>{dateTime ? formatTime(dateTime) : "?"}</td>
      <td className={clsx(!change && styles.event)}>{description}</td>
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
            <th key={column}>{t(`log_viewer.header.${column}`)}</th>
          ))}
        </tr>
      </thead>
      {splitIntoDays(rows).map((day) => (
        <tbody key={day.key}>
          <tr className={styles.date}>
            <th scope="rowgroup">{day.date}</th>
          </tr>
          {day.rows.map((props) => (
            <Row key={props.row.key} {...props} />
          ))}
        </tbody>
      ))}
    </Table>
  );
}
