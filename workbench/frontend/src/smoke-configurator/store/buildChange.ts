import type { TFunction } from "i18next";
import {
  type Addon,
  type Connection,
  createModule,
  type DamperModule,
  defaultAlarmName,
  defaultDamperName,
  defaultIoConnectionName,
  ensureFireCell,
  type FireCell,
  findFirstAvailableAddress,
  getDamperModules,
  type Module,
  type Project,
  type ProjectSettings,
  syncDefaultNamesWithAddress,
} from "@/smoke-project/model";
import { buildChangeDevice } from "./changeDevice";
import type { ConnectionChange, DamperChange, ProjectChange, SettingsEventType, Step, StepEvent } from "./changes";
import { getDamperModule, getIoModule, getModule } from "./lookup";

type Change<Type> = Extract<ProjectChange, { type: Type }>;

function updateModule(module: Module, event: StepEvent, fireCells?: FireCell[]): Step {
  return { type: "updateModule", moduleId: module.id, module, fireCells, event };
}

function updateSettings(project: Project, type: SettingsEventType, changed: Partial<ProjectSettings>): Step {
  return { type: "updateSettings", settings: { ...project.settings, ...changed }, event: { type } };
}

function addModules(project: Project, { deviceType, amount, address }: Change<"addModules">, t: TFunction): Step {
  const fireCells = getDamperModules(project.modules).at(-1)?.associatedFirecells;
  const modules: Module[] = [];
  while (modules.length < amount) {
    const given = modules.length === 0 ? address : undefined;
    const place = given ?? findFirstAvailableAddress(deviceType, [...project.modules, ...modules]);
    modules.push(createModule(deviceType, place, fireCells, t));
  }
  return {
    type: "addModules",
    modules,
    fireCells: ensureFireCell(project.fireCells, 1),
    event: { type: "modulesAdded", moduleIds: modules.map(({ id }) => id) },
  };
}

/** A damper or an alarm point is in use exactly while it has a name. */
function editAddon(addon: Addon, edit: { name: string } | { enabled: boolean }, defaultName: string): Addon {
  if ("name" in edit) {
    return { ...addon, name: edit.name, enabled: edit.name !== "" };
  }
  return { ...addon, name: edit.enabled ? defaultName : "", enabled: edit.enabled };
}

function editDamper(module: DamperModule, change: Extract<DamperChange, { damperId: string }>, t: TFunction): Step {
  const { moduleId, damperId } = change;
  const dampers = module.dampers.map((damper, index) =>
    damper.id === damperId ? editAddon(damper, change, defaultDamperName(module.address, index, t)) : damper,
  );
  const type = change.type === "changeDamperName" ? "damperNameChanged" : "damperEnabledChanged";
  const enabled = dampers.some((damper) => damper.id === damperId && damper.enabled);
  return updateModule({ ...module, dampers }, { type, moduleId, damperId, enabled });
}

function editAlarmPoint(
  module: DamperModule,
  change: Change<"changeAlarmPointEnabled" | "changeAlarmPointName">,
  t: TFunction,
): Step {
  const alarm = editAddon(module.alarm, change, defaultAlarmName(module.address, t));
  const type = change.type === "changeAlarmPointName" ? "alarmPointNameChanged" : "alarmPointEnabledChanged";
  const event: StepEvent = { type, moduleId: module.id, alarmPointId: alarm.id, enabled: alarm.enabled };
  return updateModule({ ...module, alarm }, event);
}

/** The list may have holes, and a cell that is missing from it would get no function test: each one is ensured. */
function editModuleFireCells(project: Project, { moduleId, fireCells }: Change<"changeModuleFireCells">): Step {
  const needed = fireCells.length > 0 ? fireCells : [1];
  return updateModule(
    { ...getDamperModule(project, moduleId), associatedFirecells: fireCells },
    { type: "moduleFireCellsChanged", moduleId },
    needed.reduce((cells, id) => ensureFireCell(cells, id), project.fireCells),
  );
}

function editConnection(project: Project, change: ConnectionChange, t: TFunction): Step {
  const { moduleId, connectionId } = change;
  const module = getIoModule(project, moduleId);
  const replace = (event: StepEvent, edit: (connection: Connection) => Connection) => {
    const connections = module.connections.map((each) => (each.id === connectionId ? edit(each) : each));
    return updateModule({ ...module, connections }, event);
  };
  switch (change.type) {
    case "changeConnectionName":
      return replace({ type: "ioNameChanged", moduleId, connectionId }, (old) => ({ ...old, name: change.name }));
    case "changeConnectionFireCells":
      return replace({ type: "ioFireCellsChanged", moduleId, connectionId }, (old) => ({
        ...old,
        associatedFirecellIds: change.fireCells,
      }));
    case "changeConnectionAction": {
      const { action } = change;
      return replace({ type: "ioActionChanged", moduleId, connectionId, action }, (old) => {
        const name = old.name || defaultIoConnectionName(module.address, t, action, old.type, old.position);
        return { ...old, action, name } as Connection;
      });
    }
  }
}

function editFunctionTest(project: Project, change: Change<"changeFunctionTestSettings">): Step {
  const { fireCellIds, functionTestSettings } = change;
  return {
    type: "updateFireCells",
    fireCells: project.fireCells.map((cell) =>
      fireCellIds.includes(cell.id) ? { ...cell, functionTestSettings } : cell,
    ),
    event: { type: "functionTestSettingsChanged" },
  };
}

/** The step that carries out the request on the project. Throws if the request does not fit the project. */
export function buildChange(project: Project, change: ProjectChange, t: TFunction): Step {
  switch (change.type) {
    case "addModules":
      return addModules(project, change, t);
    case "removeModule": {
      const { moduleId } = change;
      const removedModule = getModule(project, moduleId);
      return { type: "removeModule", moduleId, event: { type: "moduleRemoved", moduleId, removedModule } };
    }
    case "changeAddress": {
      const module = syncDefaultNamesWithAddress(getModule(project, change.moduleId), change.address, t);
      return updateModule(module, { type: "addressChanged", moduleId: module.id });
    }
    case "changeDeviceType": {
      const module = buildChangeDevice(project, change.moduleId, change.newDevice, t);
      return updateModule(module, { type: "deviceTypeChanged", moduleId: module.id });
    }
    case "changeDescription": {
      const module = { ...getModule(project, change.moduleId), description: change.description };
      return updateModule(module, { type: "descriptionChanged", moduleId: module.id });
    }
    case "changeDamperEnabled":
    case "changeDamperName":
      return editDamper(getDamperModule(project, change.moduleId), change, t);
    case "changeAlarmPointEnabled":
    case "changeAlarmPointName":
      return editAlarmPoint(getDamperModule(project, change.moduleId), change, t);
    case "changeModuleFireCells":
      return editModuleFireCells(project, change);
    case "changeConnectionName":
    case "changeConnectionAction":
    case "changeConnectionFireCells":
      return editConnection(project, change, t);
    case "changeProjectName":
      return updateSettings(project, "projectNameChanged", { projectName: change.name });
    case "changeWatchdogTimeout":
      return updateSettings(project, "watchdogTimeoutChanged", { watchdogTimeout: change.watchdogTimeout });
    case "changePin":
      return updateSettings(project, "pinChanged", { pin: change.pin });
    case "changeLanguage":
      return updateSettings(project, "languageChanged", { language: change.language });
    case "changeDo4":
      return updateSettings(project, "do4Changed", { do4: change.do4 });
    case "changeFunctionTestSettings":
      return editFunctionTest(project, change);
  }
}
