// What a central unit and a project file give back of a project that validates, for the properties that write one
// there and read it back.
import type { TFunction } from "i18next";
import { expect } from "vitest";
import { getModuleDamperNumbers } from "@/vumo/VumoDevices";
import {
  type Addon,
  alarmNameInFile,
  alarmNameOnUnit,
  type Connection,
  type DamperModule,
  damperNameInFile,
  damperNameOnUnit,
  decodeUnitBytes,
  defaultAlarmName,
  defaultDamperName,
  defaultFireCellName,
  type FireCell,
  getUsedFireCellIds,
  getValidationError,
  heldName,
  type IoModule,
  mapDaysToNumberSum,
  mapNumberSumToDays,
  NO_ACTION,
  type Project,
  parseTimeOfDay,
  sortModulesByAddress,
  textInFile,
  unitBytes,
} from "../model";
import { clockTime, reopened, t, withoutIds } from "./projects";

/**
 * A description as the central unit gives it back: each character as its byte, up to a zero byte, and each code that
 * the display shows as a Swedish letter as that letter.
 */
function heldText(text: string): string {
  return decodeUnitBytes(unitBytes(text));
}

/** A time of day with the hour in as many digits as given, or as it is when it is none. */
function timeWithHourDigits(time: string, hourDigits: number): string {
  const parsed = parseTimeOfDay(time);
  return parsed ? clockTime(parsed.hour, parsed.minute, hourDigits) : time;
}

const disabled = (id: string): Addon => ({ id, name: "", enabled: false });

/**
 * The damper module as the unit gives it back: as many dampers as its model has, and an enabled damper or alarm point
 * under the name that the unit holds for it, or under the reader's default name where the unit holds none. A disabled
 * one comes back unnamed, and so does one beyond the model's dampers that is disabled; an enabled one is kept, so that
 * a unit that loses it fails the comparison.
 */
function heldDamperModule(module: DamperModule, translate: TFunction): DamperModule {
  const { address, dampers, alarm } = module;
  const modelDampers = getModuleDamperNumbers(module.deviceType).length;
  const enabledBeyond = dampers.slice(modelDampers).map((damper, index) => (damper.enabled ? index + 1 : 0));
  const lastKept = modelDampers + Math.max(0, ...enabledBeyond);
  const heldDampers = Array.from({ length: lastKept }, (_, index) => {
    const damper = dampers[index] ?? disabled("");
    const named = heldName(damperNameOnUnit(damper.name, index)) || defaultDamperName(address, index, translate);
    return damper.enabled ? { ...damper, name: named } : disabled(damper.id);
  });
  const alarmName = heldName(alarmNameOnUnit(alarm.name)) || defaultAlarmName(address, translate);
  return {
    ...module,
    alarm: alarm.enabled ? { ...alarm, name: alarmName } : disabled(alarm.id),
    dampers: heldDampers,
  };
}

/** The model's terminals; those with a function under the name that the unit holds, the others blank. */
function heldIoModule(module: IoModule): IoModule {
  const connections = module.connections.map((connection): Connection => {
    if (connection.action === NO_ACTION) {
      return { ...connection, name: "", associatedFirecellIds: [] };
    }
    return { ...connection, name: heldName(connection.name) };
  });
  return { ...module, connections };
}

function heldFireCell(cell: FireCell): FireCell {
  const { functionTestSettings: test } = cell;
  const functionTestSettings =
    test.option === "weekly_schedule"
      ? {
          ...test,
          selectedDays: mapNumberSumToDays(mapDaysToNumberSum(test.selectedDays)),
          selectedTime: timeWithHourDigits(test.selectedTime, 1),
        }
      : test;
  return { ...cell, name: heldName(cell.name), functionTestSettings };
}

/**
 * A project that validates as a central unit gives it back, compared without ids and module names: the image holds
 * names of 15 characters, each character as its byte (beyond a byte, "?"), cut at a zero byte, and a time's hour
 * without a leading zero; reading gives a code that the display shows as a Swedish letter back as that letter. It
 * holds the modules by address, every fire cell in its order, and no unwired terminal.
 */
export function asHeldByUnit(project: Project, translate: TFunction = t): unknown {
  const modules = sortModulesByAddress(project.modules).map((module) => {
    const described = { ...module, description: heldText(module.description) };
    return described.type === "Damper"
      ? heldDamperModule(described, translate)
      : described.type === "IO"
        ? heldIoModule(described)
        : described;
  });
  const settings = { ...project.settings, projectName: heldName(project.settings.projectName) };
  return withoutIds({ modules, fireCells: project.fireCells.map(heldFireCell), settings });
}

/**
 * The project as its file keeps it. By design a file writes only the fire cells that damper modules use, under a
 * name of their number; it gives unnamed dampers and alarm points a placeholder name, and keeps no name of a disabled
 * one; it holds "?" for a character that it cannot hold; it lists the modules by address; and it lists a module's
 * fire cells in the order of the list of cells, which here is by number.
 */
export function asSaved(project: Project): unknown {
  const used = getUsedFireCellIds(project.modules);
  const fireCells = project.fireCells
    .filter((cell) => used.has(cell.id))
    .map(({ id, functionTestSettings: settings }) => ({
      id,
      name: defaultFireCellName(id),
      functionTestSettings:
        settings.option === "weekly_schedule"
          ? { ...settings, selectedTime: timeWithHourDigits(settings.selectedTime, 2) }
          : settings,
    }));
  const filed = (addon: Addon, placeholder: string) => ({
    ...addon,
    name: addon.enabled ? textInFile(placeholder) : "",
  });
  const modules = sortModulesByAddress(project.modules).map((module) => {
    const described = { ...module, description: textInFile(module.description) };
    return described.type === "Damper"
      ? {
          ...described,
          associatedFirecells: [...described.associatedFirecells].sort((a, b) => a - b),
          dampers: described.dampers.map((damper, index) => filed(damper, damperNameInFile(damper.name, index))),
          alarm: filed(described.alarm, alarmNameInFile(described.alarm.name)),
        }
      : {
          ...described,
          connections: described.connections.map((connection) => ({
            ...connection,
            name: textInFile(connection.name),
          })),
        };
  });
  const settings = { ...project.settings, projectName: textInFile(project.settings.projectName) };
  return withoutIds({ ...project, settings, fireCells, modules });
}

/**
 * The project read back from the image of `written`, with the notes that reading it made: none, and it validates,
 * saves and opens again as itself, and is `written` as the unit holds it.
 */
export function expectReadBackAsWritten(read: Project, notes: string[], written: Project, translate: TFunction = t) {
  expect(notes).toEqual([]);
  expect(getValidationError(read)).toBeUndefined();
  expect(asSaved(reopened(read))).toEqual(asSaved(read));
  expect(withoutIds(read)).toEqual(asHeldByUnit(written, translate));
}

/** What `compile` gives, or undefined for a project too large for the central unit, which the window refuses to write. */
export function unlessTooLarge<Result>(compile: () => Result): Result | undefined {
  try {
    return compile();
  } catch (failure) {
    expect(String(failure)).toContain("The configuration is too large!");
    return undefined;
  }
}
