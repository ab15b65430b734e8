/** The project that the window edits, with its undo history. */

import { create } from "zustand";
import i18n from "@/i18n";
import { defaultProject, type Project } from "@/smoke-project/model";
import { buildChange } from "./buildChange";
import type { ProjectChange } from "./changes";
import { countApplied, type History, pushStep } from "./history";
import { type SmokeConfigState, selectHasValidationError, selectProject } from "./selectors";

export type * from "./changes";
export * from "./selectors";

export type SmokeConfigStore = SmokeConfigState & {
  changeProject: (change: ProjectChange) => void;
  undo: () => void;
  redo: () => void;
  /** An empty project has nothing to lose, so it counts as saved. `pin` is the product setting. */
  newEmptyProject: (pin: string) => void;
  /** A project without a path counts as never saved. */
  newProject: (project: Project, filePath?: string) => void;
  setValidationMode: (active: boolean) => void;
  /** `written` is what the file holds: the user may have typed on while it was being written. */
  onSaved: (filePath: string, written: Project) => void;
};

function startingFrom(baseProject: Project | undefined, currentFilePath?: string): SmokeConfigState {
  return {
    baseProject,
    projectChangeStack: [],
    appliedChangeIndex: undefined,
    savedChangeIndex: baseProject && currentFilePath === undefined ? "neverSaved" : "baseProject",
    currentFilePath,
    validationModeActive: false,
    lastChangeDirection: "forwards",
  };
}

export const useSmokeConfigStore = create<SmokeConfigStore>((set, get) => {
  /** Validation mode ends with the first movement that leaves no error. */
  function move(history: History, lastChangeDirection: SmokeConfigState["lastChangeDirection"]) {
    const validationModeActive = get().validationModeActive && selectHasValidationError(history);
    set({ ...history, lastChangeDirection, validationModeActive });
  }

  function walk(steps: 1 | -1) {
    const state = get();
    const applied = countApplied(state.appliedChangeIndex) + steps;
    if (applied >= 0 && applied <= state.projectChangeStack.length) {
      const appliedChangeIndex = applied === 0 ? undefined : applied - 1;
      move({ ...state, appliedChangeIndex }, steps > 0 ? "forwards" : "backwards");
    }
  }

  return {
    ...startingFrom(undefined),
    changeProject(change) {
      const step = buildChange(selectProject(get()), change, i18n.t);
      move(pushStep(get(), { ...step, change }), "forwards");
    },
    undo: () => walk(-1),
    redo: () => walk(1),
    newEmptyProject: (pin) => set({ ...startingFrom(defaultProject(pin)), savedChangeIndex: "baseProject" }),
    newProject: (project, filePath) => set(startingFrom(project, filePath)),
    setValidationMode: (validationModeActive) => set({ validationModeActive }),
    onSaved(currentFilePath, written) {
      const present = get().appliedChangeIndex ?? "baseProject";
      set({ currentFilePath, savedChangeIndex: written === selectProject(get()) ? present : "neverSaved" });
    },
  };
});

/** The one way in which views edit the project. */
export const { changeProject } = useSmokeConfigStore.getState();
