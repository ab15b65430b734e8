import { create } from "zustand";
import type { Project } from "@/smoke-project/model";
import { selectHasValidationError, selectProject, useSmokeConfigStore } from "../store";
import type { GlobalAction } from "./globalAction";

const NO_ACTION: GlobalAction = { type: "none", state: undefined };

export const useGlobalActionStore = create<GlobalAction>(() => NO_ACTION);

export function showAction(action: GlobalAction): void {
  useGlobalActionStore.setState(action, true);
}

export function onClose(): void {
  showAction(NO_ACTION);
}

export function isActionRunning(): boolean {
  return useGlobalActionStore.getState().type !== "none";
}

/** Makes it the window's project and ends the action. */
export function adoptProject(project: Project, filePath?: string): void {
  useSmokeConfigStore.getState().newProject(project, filePath);
  onClose();
}

/** The project if it may be saved or written; otherwise the views start pointing at its error. */
export function requireValidProject(): Project | undefined {
  const store = useSmokeConfigStore.getState();
  if (selectHasValidationError(store)) {
    store.setValidationMode(true);
    return undefined;
  }
  return selectProject(store);
}
