import { useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { toggled } from "@/common/utils";
import { Checkbox, FormCard } from "@/components";
import { useConnection } from "@/vumo/connection";
import { useAgent } from "@/vumo/useAgent";
import { useBusStore } from "./busStore";
import { DEFAULT_SELECTED_COLUMNS, dataPointsFor, SELECTABLE_COLUMNS, type SelectableColumn } from "./columns";
import styles from "./Manager.module.css";
import { ModuleTable } from "./ModuleTable";

type ColumnSelectorProps = { selected: readonly SelectableColumn[]; onToggle: (column: SelectableColumn) => void };

function ColumnSelector({ selected, onToggle }: ColumnSelectorProps) {
  const { t } = useTranslation();
  return (
    <FormCard title={t("manager.column_selector_title")} className={styles.selector}>
      {SELECTABLE_COLUMNS.map((column) => (
        <Checkbox key={column} checked={selected.includes(column)} onChange={() => onToggle(column)}>
          {t(`manager.columns.${column}`)}
        </Checkbox>
      ))}
    </FormCard>
  );
}

/** The modules that the scan agent has found on the bus. */
export function Manager() {
  const { t } = useTranslation();
  const bus = useConnection("bus", "request");
  const [selected, setSelected] = useState(DEFAULT_SELECTED_COLUMNS);
  const update = useBusStore((store) => store.updateFromAgentState);
  const dataPoints = useMemo(() => dataPointsFor(selected), [selected]);
  const searched = bus?.busConnection;
  const hasFailed = useAgent(bus, dataPoints, ({ state }) => searched && update(state, searched));
  return (
    <div className={styles.page}>
      <div className={styles.modules}>
        {hasFailed && (
          <p role="alert" className={styles.banner}>
            {t("manager.connection_lost")}
          </p>
        )}
        <ModuleTable selected={selected} liveBus={hasFailed ? undefined : searched} />
      </div>
      <ColumnSelector selected={selected} onToggle={(column) => setSelected(toggled(selected, column))} />
    </div>
  );
}
