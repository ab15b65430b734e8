import { useContext, useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsEnabled } from "@/settings";
import { useConnection, VumoUnitConnectionContext } from "@/vumo/connection";
import type { UnitConnectionProps } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { useWindowChromeContext } from "@/window-chrome";
import { ALL_SHOWN, FilterSelection, isShown } from "./FilterSelection";
import { LogStatus } from "./LogStatus";
import { LogTable } from "./LogTable";
import styles from "./LogViewer.module.css";
import { type InterpretationCache, interpretLog } from "./log/interpretLog";
import type { LogEntry } from "./log/layout";
import { RawLogTable } from "./RawLogTable";
import { useLogReading } from "./useLogReading";

/** The table that names every log's parameters, whatever the type of the unit. */
const NAMING_DEVICE = "QX2-1_004";

function useInterpreter() {
  const { t } = useTranslation();
  return useMemo(() => {
    const cache: InterpretationCache = new WeakMap();
    return (entries: readonly LogEntry[]) => interpretLog(entries, NAMING_DEVICE, t, cache);
  }, [t]);
}

/** The event log of a unit. Without a connection it asks for the unit. */
export function LogViewer({ connection }: { connection?: UnitConnectionProps }) {
  const { t } = useTranslation();
  const unit = useConnection("unit", connection ? "allow" : "request", connection);
  const { reading, refresh, activate, activationFailure } = useLogReading(unit);
  const [hidden, setHidden] = useState(ALL_SHOWN);
  const [showsRaw, setShowsRaw] = useState(false);
  const rows = useInterpreter()(reading.log?.entries ?? []);
  const isKnownEmpty = reading.log !== undefined && reading.failure === undefined && rows.length === 0;

  return (
    <div className={styles.page}>
      <aside className={styles.cards}>
        <LogStatus
          reading={reading}
          bus={unit?.busConnection.busConnection}
          onRefresh={refresh}
          onActivate={activate}
          activationFailure={activationFailure}
        />
        <FilterSelection rows={rows} hidden={hidden} onChange={setHidden} onToggleRaw={() => setShowsRaw(!showsRaw)} />
      </aside>
      <div className={styles.tables}>
        <LogTable rows={rows.filter((row) => isShown(hidden, row.kind))} />
        {isKnownEmpty && <p className={styles.empty}>{t("log_viewer.log_empty")}</p>}
        {showsRaw && reading.log && <RawLogTable log={reading.log} />}
      </div>
    </div>
  );
}

export function StandaloneLogViewer({ connection }: { connection: UnitConnectionProps }) {
  const { t } = useTranslation();
  const { setTitle } = useWindowChromeContext();
  // The user may connect to another unit, and the title must not go on naming the first.
  const unit = useContext(VumoUnitConnectionContext)?.unit ?? connection.vumoUnit;
  const name = unit === "central" ? t("connect_vumo.central_unit") : vumoAddrToString(unit);
  useEffect(() => setTitle(`${name} - ${t("log_viewer.log")}`), [name, setTitle, t]);
  useSettingsEnabled(true);
  return <LogViewer connection={connection} />;
}
