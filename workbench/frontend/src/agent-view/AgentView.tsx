// A raw view for developers: its texts are not translated.

import { useState } from "react";
import { toggled } from "@/common/utils";
import { Accordion, Checkbox, FormCard, HFlex, Table } from "@/components";
import { type AgentState, DATA_POINTS, type DataPoint } from "@/vumo/agentTypes";
import { formatScanProgress } from "@/vumo/agentUtils";
import type { VumoBusConnection } from "@/vumo/client";
import { useConnection } from "@/vumo/connection";
import { type AgentUpdate, useAgent } from "@/vumo/useAgent";
import { vumoAddrToString } from "@/vumo/utils";
import styles from "./AgentView.module.css";
import { ScanResults } from "./ScanResults";

function StateTable({ state, clientId }: AgentUpdate) {
  const rows = {
    "Client ID": clientId,
    "Scanning address": state.scanningAddress ? vumoAddrToString(state.scanningAddress) : "-",
    "Finished scanning": String(state.finishedScanning),
    "Finished reading data points": String(state.finishedReadingDataPoints),
    "Scan progress": formatScanProgress(state.scanProgress),
  };
  return (
    <Table className={styles.state}>
      <tbody>
        {Object.entries(rows).map(([name, value]) => (
          <tr key={name}>
            <th>{name}</th>
            <td>{value}</td>
          </tr>
        ))}
      </tbody>
    </Table>
  );
}

function Clients({ clients }: Pick<AgentState, "clients">) {
  return (
    <Accordion title="Clients">
      {Object.entries(clients).map(([id, { connectedAt, activeDataPoints }]) => (
        <Accordion key={id} transparentBackground title={`${id} (connected at ${connectedAt.toISOString()})`}>
          {activeDataPoints.length > 0 && <code>{activeDataPoints.join(", ")}</code>}
        </Accordion>
      ))}
    </Accordion>
  );
}

export function AgentView() {
  const bus = useConnection("bus", "request");
  const [selected, setSelected] = useState<DataPoint[]>([]);
  const [showSilent, setShowSilent] = useState(false);
  const [showTimes, setShowTimes] = useState(false);
  const [latest, setLatest] = useState<AgentUpdate & { bus: VumoBusConnection | undefined }>();
  const hasFailed = useAgent(bus, selected, (update) => setLatest({ ...update, bus }));

  if (!bus) {
    return <p className={styles.page}>Not connected</p>;
  }
  const banner = hasFailed && (
    <p role="alert" className={styles.error}>
      Disconnected from agent due to an error
    </p>
  );
  if (latest?.bus !== bus) {
    return (
      <div className={styles.page}>
        {banner}
        <p>Not received agent state</p>
      </div>
    );
  }
  return (
    <div className={styles.page}>
      {banner}
      <div className={styles.overview}>
        <FormCard title="My data points">
          <div className={styles.dataPoints}>
            {DATA_POINTS.map((name) => (
              <Checkbox
                key={name}
                checked={selected.includes(name)}
                onChange={() => setSelected(toggled(selected, name))}
              >
                {name}
              </Checkbox>
            ))}
          </div>
        </FormCard>
        <StateTable {...latest} />
      </div>
      <Clients clients={latest.state.clients} />
      <HFlex>
        <Checkbox checked={showSilent} onChange={() => setShowSilent(!showSilent)}>
          Show silent
        </Checkbox>
        <Checkbox checked={showTimes} onChange={() => setShowTimes(!showTimes)}>
          Show times
        </Checkbox>
      </HFlex>
      <ScanResults modules={latest.state.modules} showSilent={showSilent} showTimes={showTimes} />
    </div>
  );
}
