import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { DAMPER_TABLE_HEADER_KEYS, IO_TABLE_HEADER_KEYS } from "@/smoke-project/model";
import { scrollsFields } from "../shared/fields";
import { selectModules, useSmokeConfigStore } from "../store";
import { cacheByValue } from "../store/cache";
import { GapRow } from "./rows/GapRow";
import { ModuleRow } from "./rows/ModuleRow";
import styles from "./rows/rows.module.css";
import { buildSections, type SectionKind } from "./sections";
import { useViewStore } from "./viewStore";

const sectionsOf = cacheByValue(buildSections);

function HeadingRow({ kind }: { kind: SectionKind }) {
  const { t } = useTranslation();
  const keys = kind === "damperModules" ? DAMPER_TABLE_HEADER_KEYS : IO_TABLE_HEADER_KEYS;
  return (
    <div className={clsx(styles.columns, styles.heading)}>
      {keys.map((key) => (
        <span key={key} className={clsx(key === "smoke_configurator.header.io_connections" && styles.threeWide)}>
          {t(key)}
        </span>
      ))}
    </div>
  );
}

/** Headings and rows are siblings, so a row whose new address moves it to another section keeps the focus. */
export const ModuleTable = memo(function ModuleTable() {
  const filter = useViewStore((view) => view.filter);
  const sections = useSmokeConfigStore((state) => sectionsOf(selectModules(state), filter));
  return (
    <div className={styles.scroller} {...scrollsFields}>
      <div className={styles.table}>
        {sections.flatMap(({ kind, rows }) => [
          <HeadingRow key={`heading-${rows[0]?.id}`} kind={kind} />,
          ...rows.map((row) =>
            row.type === "gap" ? <GapRow key={row.id} gap={row} kind={kind} /> : <ModuleRow key={row.id} id={row.id} />,
          ),
        ])}
      </div>
    </div>
  );
});
