import { type InputValidation, type Module, NO_ACTION } from "@/smoke-project/model";
import { compareVumoAddrs } from "@/vumo/utils";
import type { ProjectChangeEvent, SettingsEventType, StepEvent } from "../store";

/** A field that the user is to see. Without a module it is one of the side panel's. */
export type Target = { elementId: string; moduleId?: string; connectionId?: string; focus?: boolean };

/** The table's modules in their order, around a change. */
export type ShownModules = { before: Module[]; after: Module[] };

const SETTINGS_FIELDS: Record<SettingsEventType, string> = {
  projectNameChanged: "Name",
  watchdogTimeoutChanged: "Watchdog",
  pinChanged: "PIN",
  languageChanged: "Language",
  do4Changed: "do4",
};

function fieldOf(moduleId: string, field: string): Target {
  return { moduleId, elementId: `${moduleId}-${field}` };
}

function connectionField(
  { moduleId, connectionId }: { moduleId: string; connectionId: string },
  field: string,
): Target {
  return { moduleId, connectionId, elementId: `${connectionId}-${field}` };
}

/** Switching one on leads to its name, ready to be typed over; undoing that leads back to the checkbox. */
function toggledAddon(moduleId: string, addonId: string, enabled: boolean, undone: boolean): Target {
  return { moduleId, elementId: `${addonId}-${undone ? "enabled" : "name"}`, focus: enabled && !undone };
}

function afterRemoving(removed: Module, { after }: ShownModules): Target | undefined {
  const next = after.find(({ address }) => compareVumoAddrs(address, removed.address) > 0) ?? after.at(-1);
  return next && { ...fieldOf(next.id, "remove-button"), focus: true };
}

function afterUndoingAdd(moduleIds: string[], { before, after }: ShownModules): Target | undefined {
  const index = before.findIndex(({ id }) => moduleIds.includes(id));
  const neighbour = before[index - 1] ?? after.at(-1);
  return neighbour && fieldOf(neighbour.id, "remove-button");
}

function targetOfStep(event: StepEvent, undone: boolean, shown: ShownModules): Target | undefined {
  switch (event.type) {
    case "modulesAdded": {
      const [first] = event.moduleIds;
      return undone || !first ? afterUndoingAdd(event.moduleIds, shown) : fieldOf(first, "address");
    }
    case "moduleRemoved":
      return undone ? fieldOf(event.moduleId, "address") : afterRemoving(event.removedModule, shown);
    case "addressChanged":
      return fieldOf(event.moduleId, "address");
    case "deviceTypeChanged":
      return fieldOf(event.moduleId, "product");
    case "moduleFireCellsChanged":
      return fieldOf(event.moduleId, "fire-cells");
    case "descriptionChanged":
      return fieldOf(event.moduleId, "description");
    case "damperEnabledChanged":
      return toggledAddon(event.moduleId, event.damperId, event.enabled, undone);
    case "alarmPointEnabledChanged":
      return toggledAddon(event.moduleId, event.alarmPointId, event.enabled, undone);
    case "damperNameChanged":
      return { moduleId: event.moduleId, elementId: `${event.damperId}-name` };
    case "alarmPointNameChanged":
      return { moduleId: event.moduleId, elementId: `${event.alarmPointId}-name` };
    case "ioNameChanged":
      return connectionField(event, "name");
    case "ioFireCellsChanged":
      return connectionField(event, "fire-cells");
    case "ioActionChanged":
      return undone
        ? connectionField(event, "action")
        : { ...connectionField(event, "name"), focus: event.action !== NO_ACTION };
    case "functionTestSettingsChanged":
      return undefined;
    default:
      return { elementId: SETTINGS_FIELDS[event.type] };
  }
}

export function targetOfEvent(event: ProjectChangeEvent, shown: ShownModules): Target | undefined {
  return event.type === "undo" ? targetOfStep(event.event, true, shown) : targetOfStep(event, false, shown);
}

/** The module that has to be in the table for the change to be seen. */
export function moduleOfEvent(event: ProjectChangeEvent): string | undefined {
  const step = event.type === "undo" ? event.event : event;
  if (step.type === "modulesAdded") {
    return step.moduleIds[0];
  }
  return "moduleId" in step ? step.moduleId : undefined;
}

/** The error names a field by the id of its module, damper, alarm point or connection, and a suffix. */
export function targetOfError({ childIdToFocus }: InputValidation, modules: readonly Module[]): Target {
  const ownsField = ({ id }: { id: string }) =>
    ["name", "action", "fire-cells", "address", "product", "description"].some(
      (field) => childIdToFocus === `${id}-${field}`,
    );
  const module = modules.find((each) =>
    [each, ...(each.type === "Damper" ? [...each.dampers, each.alarm] : each.connections)].some(ownsField),
  );
  const connection = module?.type === "Damper" ? undefined : module?.connections.find(ownsField);
  return { elementId: childIdToFocus, moduleId: module?.id, connectionId: connection?.id };
}
