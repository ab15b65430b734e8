import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { Accordion } from "@/components";
import { getModuleTotals, type Module } from "@/smoke-project/model";
import { deviceOptions, vumoDevices } from "@/vumo/VumoDevices";
import styles from "./shared.module.css";

/** A name at the left and its figure or value at the right. */
export function Fact({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <span className={styles.fact}>
      <span>{label}</span>
      <span className={styles.figure}>{children}</span>
    </span>
  );
}

type ModuleGroupProps = { label: string; total: number; byDevice: ReadonlyMap<string, number>; collapsible: boolean };

function ModuleGroup({ label, total, byDevice, collapsible }: ModuleGroupProps) {
  const { t } = useTranslation();
  const title = <Fact label={label}>{total}</Fact>;
  const lines = (["unknown", ...deviceOptions] as const)
    .filter((device) => byDevice.has(device))
    .map((device) => {
      const isUnknown = device === "unknown";
      const name = isUnknown ? t("common.vumo.deviceDisplayName.unknownWitoutArticleId") : vumoDevices[device].dispName;
      return (
        <Fact key={device} label={name}>
          {byDevice.get(device)}
        </Fact>
      );
    });
  const list = total > 0 && <div className={styles.devices}>{lines}</div>;
  if (collapsible) {
    // A section that was empty, and so closed, opens when it gets its first module.
    return (
      <Accordion key={String(total > 0)} title={title} defaultOpen>
        {list}
      </Accordion>
    );
  }
  return (
    <div className={styles.plainGroup}>
      {title}
      {list}
    </div>
  );
}

type OverviewListProps = { modules: readonly Module[]; showSummary?: boolean; collapsible?: boolean };

/** How many modules there are of each product. */
export function OverviewList({ modules, showSummary = true, collapsible = true }: OverviewListProps) {
  const { t } = useTranslation();
  const totals = getModuleTotals(modules);
  return (
    <div className={styles.overview}>
      <ModuleGroup
        label={t("component.module.damper")}
        total={totals.damperModules}
        byDevice={totals.damperModulesByDevice}
        collapsible={collapsible}
      />
      <ModuleGroup
        label={t("component.module.io")}
        total={totals.ioModules}
        byDevice={totals.ioModulesByDevice}
        collapsible={collapsible}
      />
      {showSummary && (
        <div className={collapsible ? styles.insetSummary : styles.summary}>
          <Fact label={t("component.alarm.multiple")}>{totals.alarmPoints}</Fact>
          <Fact label={t("component.firecell.multiple")}>{totals.fireCells}</Fact>
        </div>
      )}
    </div>
  );
}
