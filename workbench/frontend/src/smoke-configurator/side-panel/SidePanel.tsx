import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { useProjectContext } from "@/smoke-project/model";
import { scrollsFields } from "../shared/fields";
import { OverviewList } from "../shared/OverviewList";
import { FunctionTestDialog } from "./FunctionTestDialog";
import { ProjectSettingsForm, Setting } from "./ProjectSettingsForm";
import styles from "./SidePanel.module.css";

function Summary() {
  return <OverviewList modules={useProjectContext().modules} />;
}

type SidePanelProps = {
  open: boolean;
  /** Lies over the table instead of beside it. */
  floating: boolean;
  skipAnimation: boolean;
};

export const SidePanel = memo(function SidePanel({ open, floating, skipAnimation }: SidePanelProps) {
  const { t } = useTranslation();
  return (
    <aside
      className={clsx(
        styles.panel,
        floating && styles.floating,
        !open && styles.closed,
        !skipAnimation && styles.slides,
      )}
      inert={!open}
      {...scrollsFields}
    >
      <h3>{t("smoke_configurator.project_settings_cfg.project")}</h3>
      <ProjectSettingsForm />
      <Setting field="FunctionTest" unlabelled>
        <FunctionTestDialog />
      </Setting>
      <h3 className={styles.summaryHeading}>{t("smoke_configurator.summary")}</h3>
      <Summary />
    </aside>
  );
});
