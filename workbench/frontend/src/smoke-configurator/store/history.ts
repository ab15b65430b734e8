import { getUniqueFireCells, type Project } from "@/smoke-project/model";
import type { BuiltProjectChange, ProjectChange, Step } from "./changes";

/** Older steps are folded into the base, which bounds both memory and the cost of a replay. */
const MAX_STEPS = 50;

/** Which state equals the file that was last opened or saved. */
export type SavedMarker = "neverSaved" | "baseProject" | number;

/** The project is never stored as such: it is the base with the applied steps replayed over it. */
export type History = {
  baseProject: Project | undefined;
  /** Oldest first. Those above the applied one can be redone. */
  projectChangeStack: readonly BuiltProjectChange[];
  appliedChangeIndex: number | undefined;
  savedChangeIndex: SavedMarker;
};

function applyStep(project: Project, step: Step): Project {
  const { modules, fireCells } = project;
  switch (step.type) {
    case "addModules":
      return { ...project, modules: [...modules, ...step.modules], fireCells: step.fireCells ?? fireCells };
    case "removeModule": {
      const rest = { ...project, modules: modules.filter(({ id }) => id !== step.moduleId) };
      return { ...rest, fireCells: getUniqueFireCells(rest) };
    }
    case "updateModule":
      return {
        ...project,
        modules: modules.map((module) => (module.id === step.moduleId ? step.module : module)),
        fireCells: step.fireCells ?? fireCells,
      };
    case "updateSettings":
      return { ...project, settings: step.settings };
    case "updateFireCells":
      return { ...project, fireCells: step.fireCells };
  }
}

export function replay(base: Project, steps: readonly Step[]): Project {
  return steps.reduce(applyStep, base);
}

export function countApplied(appliedChangeIndex: number | undefined): number {
  return (appliedChangeIndex ?? -1) + 1;
}

/** The field that a request types into. Successive requests for one field are one step. */
function typedField(change: ProjectChange): string | undefined {
  switch (change.type) {
    case "changeProjectName":
    case "changeWatchdogTimeout":
    case "changePin":
      return change.type;
    case "changeAddress":
    case "changeAlarmPointName":
    case "changeModuleFireCells":
    case "changeDescription":
      return `${change.type} ${change.moduleId}`;
    case "changeDamperName":
      return `${change.type} ${change.moduleId} ${change.damperId}`;
    case "changeConnectionName":
    case "changeConnectionFireCells":
      return `${change.type} ${change.moduleId} ${change.connectionId}`;
    default:
      return undefined;
  }
}

function squashes(change: ProjectChange, previous: BuiltProjectChange | undefined): boolean {
  const field = typedField(change);
  return field !== undefined && previous !== undefined && field === typedField(previous.change);
}

/** A saved state that was folded away, squashed or dropped with the redo tail can never be reached again. */
function moveMarker(marker: SavedMarker, folded: number, kept: number): SavedMarker {
  if (marker === "neverSaved") {
    return marker;
  }
  const index = (marker === "baseProject" ? -1 : marker) - folded;
  if (index < -1 || index >= kept) {
    return "neverSaved";
  }
  return index === -1 ? "baseProject" : index;
}

/** The history with the step on top of its applied part. */
export function pushStep(history: History, step: BuiltProjectChange): History {
  const applied = history.projectChangeStack.slice(0, countApplied(history.appliedChangeIndex));
  const folded = applied.splice(0, Math.max(0, applied.length - (MAX_STEPS - 1)));
  const kept = squashes(step.change, applied.at(-1)) ? applied.slice(0, -1) : applied;
  return {
    baseProject: history.baseProject && replay(history.baseProject, folded),
    projectChangeStack: [...kept, step],
    appliedChangeIndex: kept.length,
    savedChangeIndex: moveMarker(history.savedChangeIndex, folded.length, kept.length),
  };
}
