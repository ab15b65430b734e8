import clsx from "clsx";
import { Table } from "@/components";
import { type AgentState, type AgentValue, DATA_POINTS, type ScanResult } from "@/vumo/agentTypes";
import { isSilent } from "@/vumo/agentUtils";
import { vumoAddrToString } from "@/vumo/utils";
import styles from "./AgentView.module.css";

const MARKS = { notSupported: "-", unread: "..." };

function utcTime(time: Date): string {
  return time.toUTCString().split(" ")[4] ?? "";
}

type ValueCellProps = { value: AgentValue<string | number>; showTimes: boolean; colSpan?: number };

function ValueCell({ value, showTimes, colSpan }: ValueCellProps) {
  if (typeof value === "string") {
    return <td className={styles.dimmed}>{MARKS[value]}</td>;
  }
  return (
    <td colSpan={colSpan} className={clsx("error" in value && styles.error)}>
      {"error" in value ? value.error : value.value}
      {showTimes && <time className={styles.time}>{utcTime(value.time)}</time>}
    </td>
  );
}

function ResultCells({ result, showTimes }: { result: ScanResult; showTimes: boolean }) {
  if ("error" in result) {
    return <ValueCell value={result} showTimes={showTimes} colSpan={DATA_POINTS.length} />;
  }
  return DATA_POINTS.map((name) =>
    name === "deviceType" ? (
      <td key={name}>{result.dataPoints[name]}</td>
    ) : (
      <ValueCell key={name} value={result.dataPoints[name]} showTimes={showTimes} />
    ),
  );
}

type ScanResultsProps = Pick<AgentState, "modules"> & { showSilent: boolean; showTimes: boolean };

export function ScanResults({ modules, showSilent, showTimes }: ScanResultsProps) {
  return (
    <Table className={styles.modules}>
      <thead>
        <tr>
          <th>Address</th>
          {DATA_POINTS.map((name) => (
            <th key={name}>{name}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {modules
          .filter(([, result]) => showSilent || !isSilent(result))
          .map(([address, result]) => (
            <tr key={vumoAddrToString(address)}>
              <td>{vumoAddrToString(address)}</td>
              <ResultCells result={result} showTimes={showTimes} />
            </tr>
          ))}
      </tbody>
    </Table>
  );
}
