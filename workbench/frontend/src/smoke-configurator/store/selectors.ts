import {
  getUniqueFireCells,
  getUsedFireCellIds,
  getValidationError,
  type Module,
  type Project,
  type ValidationError,
} from "@/smoke-project/model";
import { isCompleteVumoAddr } from "@/vumo/utils";
import { cacheByValue, cacheLast } from "./cache";
import type { BuiltProjectChange, ProjectChangeEvent } from "./changes";
import { countApplied, type History, replay } from "./history";
import { getDamperModule, getIoModule, getModule } from "./lookup";

export type SmokeConfigState = History & {
  currentFilePath: string | undefined;
  /** While true, the views point at the first validation error. */
  validationModeActive: boolean;
  lastChangeDirection: "forwards" | "backwards";
};
type State = SmokeConfigState;

const currentProject = cacheLast((base: Project, stack: History["projectChangeStack"], applied: number) =>
  replay(base, stack.slice(0, applied)),
);

export function selectProjectOptional(state: History): Project | undefined {
  const { baseProject, projectChangeStack, appliedChangeIndex } = state;
  return baseProject && currentProject(baseProject, projectChangeStack, countApplied(appliedChangeIndex));
}

export function selectProject(state: History): Project {
  const project = selectProjectOptional(state);
  if (!project) {
    throw new Error("No project is loaded");
  }
  return project;
}

export const selectHasProject = (state: State) => state.baseProject !== undefined;
export const selectCanUndo = (state: State) => state.appliedChangeIndex !== undefined;
export const selectCanRedo = (state: State) => countApplied(state.appliedChangeIndex) < state.projectChangeStack.length;

export function selectHasUnsavedChanges({ savedChangeIndex, appliedChangeIndex }: State): boolean {
  return savedChangeIndex !== (appliedChangeIndex ?? "baseProject");
}

const validationError = cacheByValue((project?: Project) => project && getValidationError(project));

export function selectHasValidationError(state: History): boolean {
  return validationError(selectProjectOptional(state)) !== undefined;
}

/** The same object for as long as it is the same error. */
export function selectActiveError(state: State): ValidationError | undefined {
  return state.validationModeActive ? validationError(selectProjectOptional(state)) : undefined;
}

export const selectModules = (state: State) => selectProject(state).modules;
export const selectProjectSettings = (state: State) => selectProject(state).settings;

const occupiedAddresses = cacheByValue((modules: Module[]) =>
  modules.map(({ address }) => address).filter(isCompleteVumoAddr),
);
export const selectOccupiedAddresses = (state: State) => occupiedAddresses(selectModules(state));

const activeFireCells = cacheByValue((modules: Module[]) => [...getUsedFireCellIds(modules)]);
/** The fire cells that I/O connections may use. */
export const selectActiveFireCells = (state: State) => activeFireCells(selectModules(state));

const uniqueFireCells = cacheByValue(getUniqueFireCells);
export const selectUniqueFireCells = (state: State) => uniqueFireCells(selectProject(state));

export const selectModule = (state: State, id: string) => getModule(selectProject(state), id);
export const selectDamperModule = (state: State, id: string) => getDamperModule(selectProject(state), id);
export const selectIoModule = (state: State, id: string) => getIoModule(selectProject(state), id);
export const selectModuleAddress = (state: State, id: string) => selectModule(state, id).address;
export const selectModuleDampers = (state: State, id: string) => selectDamperModule(state, id).dampers;
export const selectModuleAlarmPoint = (state: State, id: string) => selectDamperModule(state, id).alarm;
export const selectModuleFireCells = (state: State, id: string) => selectDamperModule(state, id).associatedFirecells;

/** Nothing for an I/O module whose model is not known. */
export function selectModuleDeviceType(state: State, id: string) {
  const module = selectModule(state, id);
  return module.type === "unknownIo" ? undefined : module.deviceType;
}

const undoEvent = cacheLast(({ event }: BuiltProjectChange): ProjectChangeEvent => ({ type: "undo", event }));

/** What the last edit, undo or redo did; the same object until the next one. */
export function selectChangeEvent(state: State): ProjectChangeEvent | undefined {
  const applied = countApplied(state.appliedChangeIndex);
  if (state.lastChangeDirection === "forwards") {
    return state.projectChangeStack[applied - 1]?.event;
  }
  const undone = state.projectChangeStack[applied];
  return undone && undoEvent(undone);
}
