import { useTranslation } from "react-i18next";
import { toggled } from "@/common/utils";
import { Button, Checkbox, FormCard } from "@/components";
import styles from "./LogViewer.module.css";
import { type InterpretedLogEntry, kindName, type RowKind } from "./log/interpretLog";

/** A default with exceptions, so that the choice also covers the kinds that have not turned up yet. */
export type HiddenState = { default: "shown" | "hidden"; exceptions: readonly RowKind[] };

export const ALL_SHOWN: HiddenState = { default: "shown", exceptions: [] };
const ALL_HIDDEN: HiddenState = { default: "hidden", exceptions: [] };

export function isShown(hidden: HiddenState, kind: RowKind): boolean {
  return (hidden.default === "shown") !== hidden.exceptions.includes(kind);
}

function countKinds(rows: readonly InterpretedLogEntry[]): Map<RowKind, number> {
  const counts = new Map<RowKind, number>();
  for (const { kind } of rows) {
    counts.set(kind, (counts.get(kind) ?? 0) + 1);
  }
  return counts;
}

type FilterSelectionProps = {
  rows: readonly InterpretedLogEntry[];
  hidden: HiddenState;
  onChange: (hidden: HiddenState) => void;
  onToggleRaw: () => void;
};

export function FilterSelection({ rows, hidden, onChange, onToggleRaw }: FilterSelectionProps) {
  const { t } = useTranslation();
  const kinds = [...countKinds(rows)]
    .map(([kind, count]) => ({ kind, count, name: kindName(kind, t) }))
    .sort((a, b) => b.count - a.count || a.name.localeCompare(b.name));
  return (
    <FormCard title={t("log_viewer.filter")}>
      <div className={styles.filterButtons}>
        <Button variant="secondary" onClick={() => onChange(ALL_SHOWN)} onDoubleClick={onToggleRaw}>
          {t("common.visualization.show_all")}
        </Button>
        <Button variant="secondary" onClick={() => onChange(ALL_HIDDEN)}>
          {t("common.visualization.hide_all")}
        </Button>
      </div>
      {kinds.map(({ kind, count, name }) => (
        <Checkbox
          key={kind}
          className={styles.kind}
          checked={isShown(hidden, kind)}
          onChange={() => onChange({ ...hidden, exceptions: toggled(hidden.exceptions, kind) })}
        >
          {name} ({count})
        </Checkbox>
      ))}
    </FormCard>
  );
}
