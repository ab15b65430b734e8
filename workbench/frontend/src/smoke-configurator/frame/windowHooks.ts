import { useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import type { VumoBusConnection } from "@/vumo/client";
import { onCloseRequested, useWindowChromeContext } from "@/window-chrome";
import { loadQxpProject, okToDiscard, readProject } from "../actions";
import { selectHasUnsavedChanges, selectProjectOptional, useSmokeConfigStore } from "../store";

const UNSAVED_MARK = "●";

export function useProjectTitle(): void {
  const { t } = useTranslation();
  const { setTitle } = useWindowChromeContext();
  const title = useSmokeConfigStore((state) => {
    const appTitle = t("smoke_configurator.app_title");
    const project = selectProjectOptional(state);
    if (!project) {
      return appTitle;
    }
    const name = project.settings.projectName || t("smoke_configurator.project_settings_cfg.project_name_missing");
    return `${appTitle} - ${name} ${selectHasUnsavedChanges(state) ? UNSAVED_MARK : ""}`;
  });
  useEffect(() => setTitle(title), [title, setTitle]);
}

export function useCloseGuard(bus: VumoBusConnection | undefined): void {
  useEffect(
    () =>
      onCloseRequested(async (request) => {
        if (!(await okToDiscard(bus))) {
          request.preventDefault();
        }
      }),
    [bus],
  );
}

/** Does once what the command line asked for. Reading waits for a connection over the network. */
export function useStartupAction(bus: VumoBusConnection | undefined, qxp: string | undefined, extract: boolean): void {
  const done = useRef(false);
  useEffect(() => {
    if (done.current) {
      return;
    }
    if (extract && bus?.busConnection.type === "net") {
      done.current = true;
      readProject(bus);
    } else if (!extract && qxp !== undefined) {
      done.current = true;
      loadQxpProject(qxp);
    }
  }, [bus, qxp, extract]);
}
