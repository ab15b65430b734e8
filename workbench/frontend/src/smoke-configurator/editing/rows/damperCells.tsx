import { useTranslation } from "react-i18next";
import { BareCheckbox, FirecellPicker, Input } from "@/components";
import { type Addon, isStorableFireCell } from "@/smoke-project/model";
import { MAX_NAME_LENGTH, useRefusal } from "../../shared/fields";
import {
  changeProject,
  selectModuleAlarmPoint,
  selectModuleDampers,
  selectModuleFireCells,
  useSmokeConfigStore,
} from "../../store";
import { ValidationTip } from "../ValidationTip";
import type { CellProps } from "./moduleCells";
import styles from "./rows.module.css";

type AddonLineProps = {
  addon: Addon;
  label: string;
  /** Cuts blanks at both ends when the field is left. */
  trim?: boolean;
  onEnable: (enabled: boolean) => void;
  onRename: (name: string) => void;
};

/** A lone blank is no name: typing one works the checkbox. */
function AddonLine({ addon: { id, name, enabled }, label, trim, onEnable, onRename }: AddonLineProps) {
  const refusal = useRefusal();
  return (
    <div className={styles.addon}>
      <BareCheckbox
        id={`${id}-enabled`}
        aria-label={label}
        checked={enabled}
        onChange={(event) => onEnable(event.target.checked)}
      />
      <div className={styles.field}>
        <Input
          id={`${id}-name`}
          aria-label={label}
          maxLength={MAX_NAME_LENGTH}
          value={name}
          onChange={({ target }) => {
            if (target.value === " ") {
              onEnable(!enabled);
            } else if (refusal.admits(target.value)) {
              onRename(target.value);
            }
          }}
          onBlur={() => {
            refusal.forget();
            if (trim && name !== name.trim()) {
              onRename(name.trim());
            }
          }}
        />
        <ValidationTip field={`${id}-name`} refused={refusal.reason} />
      </div>
    </div>
  );
}

export function DampersCell({ moduleId }: CellProps) {
  const { t } = useTranslation();
  const dampers = useSmokeConfigStore((state) => selectModuleDampers(state, moduleId));
  return (
    <div className={styles.dampers}>
      {dampers.map((damper, index) => (
        <AddonLine
          key={damper.id}
          addon={damper}
          label={`${t("component.damper.one")} ${index + 1}`}
          trim
          onEnable={(enabled) => changeProject({ type: "changeDamperEnabled", moduleId, damperId: damper.id, enabled })}
          onRename={(name) => changeProject({ type: "changeDamperName", moduleId, damperId: damper.id, name })}
        />
      ))}
    </div>
  );
}

export function AlarmPointCell({ moduleId }: CellProps) {
  const { t } = useTranslation();
  const alarm = useSmokeConfigStore((state) => selectModuleAlarmPoint(state, moduleId));
  return (
    <AddonLine
      addon={alarm}
      label={t("component.alarm.one")}
      onEnable={(enabled) => changeProject({ type: "changeAlarmPointEnabled", moduleId, enabled })}
      onRename={(name) => changeProject({ type: "changeAlarmPointName", moduleId, name })}
    />
  );
}

export function ModuleFireCellsCell({ moduleId }: CellProps) {
  const id = `${moduleId}-fire-cells`;
  const cells = useSmokeConfigStore((state) => selectModuleFireCells(state, moduleId));
  return (
    <div className={styles.field}>
      <FirecellPicker
        id={id}
        value={cells}
        onSelect={(fireCells) => changeProject({ type: "changeModuleFireCells", moduleId, fireCells })}
      />
      <ValidationTip field={id} values={{ firecell: cells.find((cell) => !isStorableFireCell(cell)) ?? "" }} />
    </div>
  );
}
