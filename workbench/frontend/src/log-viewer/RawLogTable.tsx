import { memo } from "react";
import { useTranslation } from "react-i18next";
import { toHex } from "@/common/utils";
import { Table } from "@/components";
import styles from "./LogViewer.module.css";
import { formatDateTime } from "./log/dateTime";
import {
  type EntryFields,
  type LogData,
  type LogEntry,
  type LogHeader,
  logResourceTypes,
  logSourceTypes,
} from "./log/layout";

/** Each column's heading key, and how its cell is written. */
type Columns<Row> = Record<string, (row: Row) => string>;

const HEADER_COLUMNS: Columns<LogHeader> = {
  version: (header) => toHex(header.version),
  buffer_start_address: (header) => toHex(header.bufferStartAddress),
  buffer_size: (header) => toHex(header.bufferSize),
  sequence_number: (header) => toHex(header.sequenceNumber),
  next_address: (header) => toHex(header.nextAddress),
  oldest_address: (header) => toHex(header.oldestAddress),
  latest_address: (header) => toHex(header.latestAddress),
  reset_datetime: (header) => formatDateTime(header.resetDateTime),
  wrap_counter: (header) => toHex(header.wrapCounter),
  command: (header) => toHex(header.command),
  status: (header) => toHex(header.status),
};

const ENTRY_COLUMNS: Columns<EntryFields & { address: number }> = {
  address: ({ address }) => toHex(address),
  designator: ({ designator }) => toHex(designator),
  source: ({ source }) => `${logSourceTypes[source] ?? "?"} (${source})`,
  throttled: ({ throttled }) => String(throttled),
  resource: ({ resource }) => `${logResourceTypes[resource] ?? "?"} (${resource})`,
  datetime: ({ dateTime }) => formatDateTime(dateTime),
  sequence_number: ({ seqnr }) => String(seqnr),
  previous_log_item: ({ prevLogEntry }) => toHex(prevLogEntry),
  parameter: ({ paramNr }) => toHex(paramNr),
  new_value: ({ newValue }) => toHex(newValue),
  old_value: ({ oldValue }) => toHex(oldValue),
};

function Headings({ columns }: { columns: object }) {
  const { t } = useTranslation();
  return (
    <thead>
      <tr>
        {Object.keys(columns).map((key) => (
          <th key={key}>{t(`log_viewer.raw_log.header.${key}`)}</th>
        ))}
      </tr>
    </thead>
  );
}

function Cells<Row>({ columns, row }: { columns: Columns<Row>; row: Row | undefined }) {
  return (
    <tr>
      {Object.entries(columns).map(([key, format]) => (
        <td key={key}>{row ? format(row) : "?"}</td>
      ))}
    </tr>
  );
}

const EntryRow = memo(function Draw({ entry: { address, fields } }: { entry: LogEntry }) {
  return <Cells columns={ENTRY_COLUMNS} row={fields && { ...fields, address }} />;
});

/** The header and the entries as they are stored. */
export function RawLogTable({ log }: { log: LogData }) {
  return (
    <div className={styles.raw}>
      <Table>
        <Headings columns={HEADER_COLUMNS} />
        <tbody>
          <Cells columns={HEADER_COLUMNS} row={log.header} />
        </tbody>
      </Table>
      <Table>
        <Headings columns={ENTRY_COLUMNS} />
        <tbody>
          {log.entries.map((entry) => (
            <EntryRow key={entry.id} entry={entry} />
          ))}
        </tbody>
      </Table>
    </div>
  );
}
