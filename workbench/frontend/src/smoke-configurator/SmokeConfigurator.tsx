import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useSettingsEnabled } from "@/settings";
import { ProjectContext } from "@/smoke-project/model";
import { useConnection } from "@/vumo/connection";
import type { BusConnectionProps } from "@/vumo/types";
import { GlobalActionDialog } from "./dialogs/GlobalActionDialog";
import { EditingView } from "./editing/EditingView";
import { useProjectActions } from "./frame/projectActions";
import { StartView } from "./frame/StartView";
import { useShortcuts } from "./frame/shortcuts";
import { Toolbar } from "./frame/Toolbar";
import { useSidePanel } from "./frame/useSidePanel";
import { useCloseGuard, useProjectTitle, useStartupAction } from "./frame/windowHooks";
import styles from "./SmokeConfigurator.module.css";
import { SidePanel } from "./side-panel/SidePanel";
import { selectHasProject, selectProjectOptional, useSmokeConfigStore } from "./store";

/** Apart from the page, so that an edit redraws only the views that ask for the whole project. */
function ProjectProvider({ children }: { children: ReactNode }) {
  return <ProjectContext value={useSmokeConfigStore(selectProjectOptional)}>{children}</ProjectContext>;
}

type SmokeConfiguratorProps = {
  /** The text of a project file to open. */
  qxp?: string;
  vumoCon?: BusConnectionProps;
  /** Reads the project from the central unit instead. */
  extract?: boolean;
};

/** Edits one smoke-control project, and moves it between files and a central unit. */
export function SmokeConfigurator({ qxp, vumoCon, extract = false }: SmokeConfiguratorProps) {
  const { t } = useTranslation();
  const bus = useConnection("bus", vumoCon ? "allow" : "request", vumoCon);
  const hasProject = useSmokeConfigStore(selectHasProject);
  const actions = useProjectActions(bus);
  const panel = useSidePanel();
  useSettingsEnabled(true);
  useProjectTitle();
  useCloseGuard(bus);
  useStartupAction(bus, qxp, extract);
  useShortcuts(Object.values(actions));

  const menuLabel = panel.isOpen ? t("common.menu.hide_menu") : t("common.menu.show_menu");
  return (
    <ProjectProvider>
      <div className={styles.page}>
        <GlobalActionDialog />
        <Toolbar
          actions={actions}
          isNarrow={panel.isNarrow}
          menuAction={hasProject ? panel.toggle : undefined}
          menuLabel={menuLabel}
        />
        {hasProject ? (
          <div className={styles.workspace}>
            <SidePanel open={panel.isOpen} floating={panel.isNarrow} skipAnimation={panel.isHeldOpen} />
            {panel.coversTable && (
              <button type="button" className={styles.backdrop} aria-label={menuLabel} onClick={panel.toggle} />
            )}
            <EditingView openSidePanel={panel.open} covered={panel.coversTable} />
          </div>
        ) : (
          <StartView actions={actions} />
        )}
      </div>
    </ProjectProvider>
  );
}
