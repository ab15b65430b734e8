import { Icons } from "@/components";
import type { ProjectAction, ProjectActionName } from "@/smoke-project/model";
import type { VumoBusConnection } from "@/vumo/client";
import { useVumoConnectionContext } from "@/vumo/connection";
import { newBlankProject, openFile, readProject, saveFile, scanBus, writeProject } from "../actions";
import { selectCanRedo, selectCanUndo, selectHasProject, selectHasUnsavedChanges, useSmokeConfigStore } from "../store";

export type ProjectActionHandlers = Record<ProjectActionName, ProjectAction>;

export const ACTION_ICONS: Record<ProjectActionName, typeof Icons.Save> = {
  new_blank_project: Icons.NewProject,
  scan_bus: Icons.NewProjectScanBus,
  open_project: Icons.OpenProject,
  save: Icons.Save,
  save_as: Icons.SaveAs,
  write_to: Icons.WriteTo,
  read_from: Icons.ReadFrom,
  undo: Icons.Undo,
  redo: Icons.Redo,
};

export function actionTitleKey(name: ProjectActionName): string {
  return `smoke_configurator.project_action.${name}`;
}

export function useProjectActions(bus: VumoBusConnection | undefined): ProjectActionHandlers {
  const { setConnectionRequested } = useVumoConnectionContext();
  const hasProject = useSmokeConfigStore(selectHasProject);
  const hasUnsavedChanges = useSmokeConfigStore(selectHasUnsavedChanges);
  const canUndo = useSmokeConfigStore(selectCanUndo);
  const canRedo = useSmokeConfigStore(selectCanRedo);
  const { undo, redo } = useSmokeConfigStore.getState();

  const when = (enabled: boolean, handler: () => void) => (enabled ? handler : undefined);
  /** The central unit is reached over the network only. */
  const overNet = (action: (bus: VumoBusConnection) => void) => () =>
    bus?.busConnection.type === "net" ? action(bus) : setConnectionRequested(true);

  const actions: ProjectAction[] = [
    { name: "new_blank_project", handler: () => newBlankProject(bus), shortcut: { ctrl: true, key: "N" } },
    { name: "scan_bus", handler: overNet(scanBus) },
    { name: "open_project", handler: () => openFile(bus), shortcut: { ctrl: true, key: "O" } },
    { name: "save", handler: when(hasUnsavedChanges, () => saveFile(bus)), shortcut: { ctrl: true, key: "S" } },
    {
      name: "save_as",
      handler: when(hasProject, () => saveFile(bus, true)),
      shortcut: { ctrl: true, shift: true, key: "S" },
    },
    { name: "write_to", handler: when(hasProject, overNet(writeProject)) },
    { name: "read_from", handler: overNet(readProject) },
    { name: "undo", handler: when(canUndo, undo), shortcut: { ctrl: true, key: "Z" } },
    { name: "redo", handler: when(canRedo, redo), shortcut: { ctrl: true, shift: true, key: "Z" } },
  ];
  return Object.fromEntries(actions.map((action) => [action.name, action])) as ProjectActionHandlers;
}
