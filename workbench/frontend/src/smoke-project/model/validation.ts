import { equalVumoAddrs, isCompleteVumoAddr } from "@/vumo/utils";
import { getModuleDamperNumbers, supportsGroup } from "@/vumo/VumoDevices";
import { comListIoTypeToAction, NO_ACTION } from "./actions";
import { ASCII_REGEX, GROUPS, isValidWatchdog, PIN_REGEX, STATIONS } from "./constants";
import { getUsedFireCellIds, isStorableFireCell } from "./fireCells";
import { getDamperModules, getIoModules, sortModulesByAddress } from "./modules";
import type { Addon, FireCell, Module, Project, ProjectSettings } from "./schema";
import {
  alarmNameInFile,
  alarmNameOnUnit,
  damperNameInFile,
  damperNameOnUnit,
  heldName,
  holdsSectionMarker,
  textInFile,
} from "./unitText";

// Every `message` below is a text key.

export type InputValidation = {
  type: "Damper" | "Alarm" | "IO" | "FireCell" | "Address" | "ModuleType" | "Description";
  message: string;
  /** The element that the editing view focuses: the offending object's id and the suffix of its field. */
  childIdToFocus: string;
};
export type ProjectSettingsValidation = {
  type: "ProjectSettings";
  message: string;
  field: "Name" | "IP" | "Watchdog" | "PIN" | "FunctionTest";
  /** The fire cell whose function test the message names. */
  fireCell?: number;
};
export type ModuleValidation = { type: "Modules"; message: string };
export type ValidationError = InputValidation | ProjectSettingsValidation | ModuleValidation;

export type AddModuleValidation =
  | { type: "Left"; message: "smoke_configurator.add_module.error.quantity_left" }
  | { type: "Max"; message: "smoke_configurator.add_module.error.reached_max" };

const PROJECT_ERROR = "smoke_configurator.export_qxp.error";
const SETTINGS_ERROR = "smoke_configurator.project_settings_cfg.error";

const FIELD_SUFFIX: Record<InputValidation["type"], string> = {
  Damper: "name",
  Alarm: "name",
  IO: "name",
  FireCell: "fire-cells",
  Address: "address",
  ModuleType: "product",
  Description: "description",
};

/** The error that leads to the offender's field, if there is an offender. */
function blame(
  offender: { id: string } | undefined,
  type: InputValidation["type"],
  error: string,
  field = FIELD_SUFFIX[type],
): InputValidation | undefined {
  return offender && { type, message: `${PROJECT_ERROR}.${error}`, childIdToFocus: `${offender.id}-${field}` };
}

function checkSettings({ projectName, pin, watchdogTimeout }: ProjectSettings): ValidationError | undefined {
  const type = "ProjectSettings";
  if (projectName === "") {
    return { type, field: "Name", message: `${PROJECT_ERROR}.project_name_must_exist` };
  }
  // The field calls these wrong, as the central unit's display has no such characters.
  if (!ASCII_REGEX.test(projectName)) {
    return { type, field: "Name", message: `${SETTINGS_ERROR}.invalid_characters` };
  }
  if (holdsSectionMarker(projectName)) {
    return { type, field: "Name", message: `${PROJECT_ERROR}.section_marker` };
  }
  if (pin === "") {
    return { type, field: "PIN", message: `${PROJECT_ERROR}.pincode_must_exist` };
  }
  // The rule by which a project file is read and the central unit's header is written, so that no saved project is
  // refused when it is opened again.
  if (!PIN_REGEX.test(pin)) {
    return { type, field: "PIN", message: `${SETTINGS_ERROR}.pin_format` };
  }
  if (watchdogTimeout === undefined) {
    return { type, field: "Watchdog", message: `${PROJECT_ERROR}.watchdog_interval_must_exist` };
  }
  if (!isValidWatchdog(watchdogTimeout)) {
    return { type, field: "Watchdog", message: `${SETTINGS_ERROR}.timeout` };
  }
  return undefined;
}

function checkNotEmpty(modules: Module[]): ValidationError | undefined {
  return modules.length === 0 ? { type: "Modules", message: `${PROJECT_ERROR}.no_modules` } : undefined;
}

function checkWiring(modules: Module[]): ValidationError | undefined {
  const usedCells = getUsedFireCellIds(modules);
  const connections = getIoModules(modules).flatMap((module) => module.connections);
  const active = connections.filter((connection) => connection.action !== NO_ACTION);

  const moduleWithoutCell = getDamperModules(modules).find((module) => module.associatedFirecells.length === 0);
  // The unit holds a name up to a zero byte, so one that begins with it comes back as none.
  const unnamed = active.find((connection) => heldName(connection.name) === "");
  const inUnusedCell = connections.find((connection) =>
    connection.associatedFirecellIds.some((id) => !usedCells.has(id)),
  );
  const withoutCell = active.find((connection) => connection.associatedFirecellIds.length === 0);
  return (
    blame(moduleWithoutCell, "FireCell", "no_connection_module_firecell") ??
    blame(unnamed, "IO", "io_name_must_exist") ??
    blame(inUnusedCell, "FireCell", "invalid_io_firecell") ??
    blame(withoutCell, "FireCell", "no_connection_io_firecell")
  );
}

function hasValidAddress({ address }: Module): boolean {
  return isCompleteVumoAddr(address) && GROUPS.includes(address.group) && STATIONS.includes(address.station);
}

function checkAddresses(modules: Module[]): ValidationError | undefined {
  const invalid = modules.find((module) => !hasValidAddress(module));
  const duplicate = sortModulesByAddress(modules).find((module, index, sorted) => {
    const next = sorted[index + 1];
    return next && equalVumoAddrs(module.address, next.address);
  });
  const unknownModel = modules.find((module) => module.type === "unknownIo");
  const inGroup = getIoModules(modules).find(
    (module) => !supportsGroup(module.deviceType) && module.address.group !== 0,
  );
  return (
    blame(invalid, "Address", "invalid_vumo_address") ??
    blame(duplicate, "Address", "duplicated_vumo_address") ??
    blame(unknownModel, "ModuleType", "unknown_io_module") ??
    blame(inGroup, "Address", "group_must_be0")
  );
}

type Named = { id: string; name: string };
/** What the central unit (`held`) and a project file (`filed`) hold for `name`; reading either back gives that. */
type Held = Named & { held: string; filed: string };
type Clash = { earlier: Held; later: Held; where: "held" | "filed" };

/** The first item that the central unit, or else a project file, would hold under the name of another. */
function findNameClash(items: Held[]): Clash | undefined {
  for (const where of ["held", "filed"] as const) {
    const byName = new Map<string, Held>();
    for (const later of items.filter((item) => item[where] !== "")) {
      const earlier = byName.get(later[where]);
      if (earlier) {
        return { earlier, later, where };
      }
      byName.set(later[where], later);
    }
  }
  return undefined;
}

/** A file may give a connection any function; the central unit carries out these without user logic. */
const STORED_ACTIONS: readonly string[] = Object.values(comListIoTypeToAction);

function checkActions(modules: Module[]): ValidationError | undefined {
  const unsupported = getIoModules(modules)
    .flatMap((module) => module.connections)
    .find((connection) => connection.action !== NO_ACTION && !STORED_ACTIONS.includes(connection.action));
  return blame(unsupported, "IO", "unsupported_io_action", "action");
}

/** The central unit's record of a damper module has room for two dampers; a file may give a module more. */
const MAX_DAMPERS = 2;

/**
 * The unit would watch an enabled damper that the module's product lacks, and reading it back gives the product's
 * dampers alone. A disabled one is held as no damper, as a file may give a one-damper product a second.
 */
function checkDamperCount(modules: Module[]): ValidationError | undefined {
  const damperModules = getDamperModules(modules);
  const surplus = damperModules.flatMap((module) => module.dampers.slice(MAX_DAMPERS));
  const beyondProduct = damperModules.flatMap((module) =>
    module.dampers.slice(getModuleDamperNumbers(module.deviceType).length).filter((damper) => damper.enabled),
  );
  return (
    blame(surplus[0], "Damper", "too_many_dampers") ?? blame(beyondProduct[0], "Damper", "more_dampers_than_product")
  );
}

/** A clash of names that differ only where they are held gets a message that says how they are held. */
function blameClash(
  clash: Clash | undefined,
  blamed: "earlier" | "later",
  type: InputValidation["type"],
  error: string,
): InputValidation | undefined {
  if (!clash) {
    return undefined;
  }
  const typedAlike = clash.earlier.name !== "" && clash.earlier.name === clash.later.name;
  const heldAlike = clash.where === "held" ? "name_unique_on_unit" : "name_unique_in_file";
  return blame(clash[blamed], type, typedAlike ? error : heldAlike);
}

/** An enabled damper or alarm point without a name is named where it is held; a disabled one reads back unnamed. */
function heldAddons(addons: Addon[], unitName: (name: string, index: number) => string, fileName: typeof unitName) {
  return addons.map(({ id, name, enabled }, index) => ({
    id,
    name,
    held: heldName(enabled ? unitName(name, index) : name),
    filed: textInFile(enabled ? fileName(name, index) : name),
  }));
}

/**
 * The unit ends a name at a zero character, so it holds none for an enabled damper or alarm point whose name begins
 * with one, and reading it back gives the reader's default name, in the reader's language, which another may have. No
 * file holds such a name, and one can hardly be typed: it is refused rather than compared under every default name.
 */
function checkNamesHeldAsNone(modules: Module[]): ValidationError | undefined {
  const damperModules = getDamperModules(modules);
  const heldAsNone = ({ name, enabled }: Addon) => enabled && name !== "" && heldName(name) === "";
  return (
    blame(damperModules.flatMap((module) => module.dampers).find(heldAsNone), "Damper", "name_none_on_unit") ??
    blame(damperModules.map((module) => module.alarm).find(heldAsNone), "Alarm", "name_none_on_unit")
  );
}

/** Names are compared as the central unit and a project file hold them, as a project read back from them has them. */
function checkNames(modules: Module[]): ValidationError | undefined {
  const damperModules = getDamperModules(modules);
  const dampers = damperModules.flatMap((module) => heldAddons(module.dampers, damperNameOnUnit, damperNameInFile));
  const alarms = heldAddons(
    damperModules.map((module) => module.alarm),
    alarmNameOnUnit,
    alarmNameInFile,
  );
  const connections = getIoModules(modules)
    .flatMap((module) => module.connections)
    .map(({ id, name }) => ({ id, name, held: heldName(name), filed: textInFile(name) }));
  return (
    blameClash(findNameClash(dampers), "earlier", "Damper", "damper_name_unique") ??
    blameClash(findNameClash(alarms), "later", "Alarm", "alarm_name_unique") ??
    blameClash(findNameClash(connections), "later", "IO", "io_name_unique")
  );
}

/** Reading the project file again would cut these texts short. */
function checkSectionMarkers(modules: Module[]): ValidationError | undefined {
  const damperModules = getDamperModules(modules);
  const marked = ({ name }: Named) => holdsSectionMarker(name);
  return (
    blame(damperModules.flatMap((module) => module.dampers).find(marked), "Damper", "section_marker") ??
    blame(damperModules.map((module) => module.alarm).find(marked), "Alarm", "section_marker") ??
    blame(
      getIoModules(modules)
        .flatMap((module) => module.connections)
        .find(marked),
      "IO",
      "section_marker",
    ) ??
    blame(
      modules.find((module) => holdsSectionMarker(module.description)),
      "Description",
      "section_marker",
    )
  );
}

/** A cell that the central unit cannot number, named where it is used, or else by the function-test settings. */
function checkFireCellNumbers(modules: Module[], fireCells: FireCell[]): ValidationError | undefined {
  const isOutOfRange = (id: number) => !isStorableFireCell(id);
  const inModule = getDamperModules(modules).find((module) => module.associatedFirecells.some(isOutOfRange));
  const unused = fireCells.find((cell) => isOutOfRange(cell.id));
  return (
    blame(inModule, "FireCell", "firecell_out_of_range") ??
    (unused && {
      type: "ProjectSettings",
      field: "FunctionTest",
      message: `${PROJECT_ERROR}.firecell_out_of_range`,
      fireCell: unused.id,
    })
  );
}

/** A weekly test on no day would never run, and the central unit's record of a fire cell cannot say so. */
function checkFunctionTests(fireCells: FireCell[]): ValidationError | undefined {
  const dayless = fireCells.find(
    ({ functionTestSettings: test }) => test.option === "weekly_schedule" && test.selectedDays.length === 0,
  );
  return (
    dayless && {
      type: "ProjectSettings",
      field: "FunctionTest",
      message: `${PROJECT_ERROR}.function_test_days_must_exist`,
      fireCell: dayless.id,
    }
  );
}

/** The first reason why the project may be neither saved nor written to the central unit. */
export function getValidationError({ settings, modules, fireCells }: Project): ValidationError | undefined {
  return (
    checkSettings(settings) ??
    checkNotEmpty(modules) ??
    checkWiring(modules) ??
    checkAddresses(modules) ??
    checkNamesHeldAsNone(modules) ??
    checkNames(modules) ??
    checkSectionMarkers(modules) ??
    checkActions(modules) ??
    checkDamperCount(modules) ??
    checkFireCellNumbers(modules, fireCells) ??
    checkFunctionTests(fireCells)
  );
}
