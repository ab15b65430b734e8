import { memo, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { clockTime, range } from "@/common/utils";
import { Table } from "@/components";
import { formatScanProgress, getValue } from "@/vumo/agentUtils";
import type { BusConnectionProps } from "@/vumo/types";
import { communicationErrorText, vumoAddrToString } from "@/vumo/utils";
import { getDeviceDisplayName } from "@/vumo/VumoDevices";
import {
  isLinkFailure,
  selectAddress,
  selectDataPoints,
  selectError,
  selectHasReadBefore,
  selectReadBefore,
  useBusStore,
} from "./busStore";
import { ColumnHeading, type ColumnSize } from "./ColumnHeading";
import { type Column, MIN_COL_WIDTH, type SelectableColumn, visibleColumns } from "./columns";
import styles from "./Manager.module.css";

const NOT_SUPPORTED = Symbol("notSupported");

function ProductCell({ index }: { index: number }) {
  const { t } = useTranslation();
  const name = useBusStore((state) => {
    const module = selectDataPoints(state, index);
    return getDeviceDisplayName(module?.deviceType, getValue(module?.variant), getValue(module?.option), t);
  });
  return <td>{name}</td>;
}

function ValueCell({ index, column }: { index: number; column: SelectableColumn }) {
  const { t } = useTranslation();
  const value = useBusStore((state) => {
    const read = selectDataPoints(state, index)?.[column];
    return read === "notSupported" ? NOT_SUPPORTED : getValue<string | number>(read);
  });
  return value === NOT_SUPPORTED ? <td className={styles.dimmed}>{t("manager.not_supported")}</td> : <td>{value}</td>;
}

const ModuleRow = memo(function Draw({ index, columns }: { index: number; columns: Column[] }) {
  const { t } = useTranslation();
  const address = useBusStore((state) => selectAddress(state, index));
  const error = useBusStore((state) => selectError(state, index));
  const bus = useBusStore((state) => state.searchedBus);
  const isReadBefore = useBusStore((state) => selectReadBefore(state, index) !== undefined);
  // Where the way to the bus failed, an address says nothing of a module: only one that answered before has a row.
  if (error === "silent" || (isLinkFailure(error) && !isReadBefore)) {
    return null;
  }
  if (error && !isReadBefore) {
    return (
      <tr>
        <td className={styles.errorRow}>{`${address}: ${communicationErrorText(error, bus, t)}`}</td>
      </tr>
    );
  }
  // A module that cannot be heard now keeps what it read before, dimmed; the last line says why.
  return (
    <tr
      className={isReadBefore ? styles.readBefore : undefined}
      title={error && isReadBefore ? communicationErrorText(error, bus, t) : undefined}
    >
      {columns.map((column) => {
        if (column === "addr") {
          return <td key={column}>{address}</td>;
        }
        return column === "product" ? (
          <ProductCell key={column} index={index} />
        ) : (
          <ValueCell key={column} index={index} column={column} />
        );
      })}
    </tr>
  );
});

function busName(connection: BusConnectionProps): string {
  return connection.type === "net" ? connection.socketAddr : connection.serialPort;
}

/** Which bus the rows are of and when it was searched, and whether that search still goes on. */
function ScanStatus({ liveBus }: { liveBus: BusConnectionProps | undefined }) {
  const { t } = useTranslation();
  return useBusStore((store) => {
    const { searchedBus, scanStartTime, finishedScanning, scanningAddress, scanProgress } = store;
    if (searchedBus === undefined) {
      return t("manager.not_searched");
    }
    const search = { bus: busName(searchedBus), time: clockTime(scanStartTime) };
    if (liveBus === undefined || busName(searchedBus) !== busName(liveBus)) {
      return t("manager.old_search", search);
    }
    const { unreachable } = store;
    const hasReadBefore = selectHasReadBefore(store);
    const progress = finishedScanning
      ? t("manager.finished_scanning")
      : t("manager.scanning_for_modules", {
          currentAddr: vumoAddrToString(scanningAddress ?? {}),
          progress: formatScanProgress(scanProgress),
        });
    if (!unreachable) {
      const readAgain = hasReadBefore ? ` · ${t("manager.read_again")}` : "";
      return `${progress}${readAgain} · ${t("manager.search_of", search)}`;
    }
    const since = clockTime(unreachable.since);
    // Over a serial adapter nothing reports a short: the agent tells a line on which nothing answers as shorted.
    const failure =
      unreachable.error === "busShorted" && searchedBus.type === "serial"
        ? t("manager.line_not_heard", { since })
        : t("manager.unreachable", { error: communicationErrorText(unreachable.error, searchedBus, t), since });
    const hasRows = hasReadBefore || store.modules.some(([, result]) => "dataPoints" in result);
    const rows = hasRows ? t("manager.rows_read_before") : t("manager.none_found");
    return `${failure}: ${rows} · ${t("manager.search_of", search)}`;
  });
}

function track(size: ColumnSize): string {
  return size === "auto" ? `minmax(${MIN_COL_WIDTH}px, max-content)` : `${size}px`;
}

type ModuleTableProps = {
  selected: readonly SelectableColumn[];
  /** The bus that the agent is searching now; nothing while none is connected. */
  liveBus: BusConnectionProps | undefined;
};

export function ModuleTable({ selected, liveBus }: ModuleTableProps) {
  const moduleCount = useBusStore((state) => state.modules.length);
  const [sizes, setSizes] = useState<Partial<Record<Column, ColumnSize>>>({});
  const columns = useMemo(() => visibleColumns(selected), [selected]);
  const tracks = columns.map((column) => track(sizes[column] ?? "auto"));
  return (
    <Table className={styles.table} style={{ gridTemplateColumns: `${tracks.join(" ")} 1fr` }}>
      <thead>
        <tr>
          {columns.map((column) => (
            <ColumnHeading
              key={column}
              column={column}
              size={sizes[column] ?? "auto"}
              onResize={(size) => setSizes({ ...sizes, [column]: size })}
            />
          ))}
        </tr>
      </thead>
      <tbody>
        {range(moduleCount).map((index) => (
          <ModuleRow key={index} index={index} columns={columns} />
        ))}
      </tbody>
      <tfoot>
        <tr>
          <td className={styles.status}>
            <ScanStatus liveBus={liveBus} />
          </td>
        </tr>
      </tfoot>
    </Table>
  );
}
