// Projects as the configurator may hold them, for the properties of the pages and of the round trip through a central
// unit: mostly sound, and now and then with a field at the edge of what the views, the files and the central unit can
// give. A failure prints the seed and the smallest project that fails; SEED and RUNS in the environment try others.
import fc from "fast-check";
import type { TFunction } from "i18next";
import type { VumoAddr } from "@/vumo/types";
import { getModuleDamperNumbers, supportsGroup } from "@/vumo/VumoDevices";
import {
  type Addon,
  ALL_ADDRESSES,
  alarmNameOnUnit,
  type Connection,
  createModule,
  DAMPER_DEVICES,
  type DamperModule,
  damperNameOnUnit,
  decodeUnitBytes,
  defaultAlarmName,
  defaultDamperName,
  defaultFireCellName,
  type FireCell,
  getUsedFireCellIds,
  getValidationError,
  HELD_NAME_LENGTH,
  heldName,
  InputActionSchema,
  IO_DEVICES,
  type IoModule,
  type Module,
  mapDaysToNumberSum,
  mapNumberSumToDays,
  NO_ACTION,
  OutputActionSchema,
  type Project,
  parseTimeOfDay,
  SWEDISH_SECTION_MARKER,
  sortModulesByAddress,
  textInFile,
  unitBytes,
  WEEKDAYS,
  type Weekday,
} from "../model";
import { filledTo, t, withoutIds } from "./projects";

export const RUNS = { seed: Number(process.env.SEED ?? 20261229), numRuns: Number(process.env.RUNS ?? 300) };

function mostly<Value>(sound: fc.Arbitrary<Value>, edges: fc.Arbitrary<Value>): fc.Arbitrary<Value> {
  return fc.oneof({ arbitrary: sound, weight: 12 }, { arbitrary: edges, weight: 1 });
}

/** Characters that the central unit holds as another (a byte of a Swedish letter, "?" above a byte) or cuts at. */
const UNUSUAL_CHARACTERS = ["å", "\u0086", "ö", "\u0094", "Ä", "\u008e", "?", "€", "日", "😀", "\u0000", "\t", "\n"];

/** Texts that validation may refuse, or that the unit holds otherwise than typed. */
const unusualText = fc.oneof(
  fc.constantFrom("", " ", "Kök", "Rök <A&B>", 'Vind "2"', "a\nb", "x".repeat(40), "€uro", "\t", "IN1", "DM 7"),
  fc.constantFrom(SWEDISH_SECTION_MARKER, `Zon ${SWEDISH_SECTION_MARKER}2`, "{$SV", "$SVE}"),
  fc.string({ unit: "binary", maxLength: 17 }),
  fc.string({ unit: fc.constantFrom(...UNUSUAL_CHARACTERS, "a", "B"), maxLength: 17 }),
);

/**
 * Names of each length up to two beyond what the unit holds: those that differ only in their last characters come
 * often enough for the unit to hold two names alike, as it does "Zuluft-Kanal 01A" and "Zuluft-Kanal 01B".
 */
const lengthyName = fc
  .tuple(
    fc.constantFrom("Zuluft-Kanal 0", "Brandspjäll 12", "Abluft Trapphus", "Korridor plan 3"),
    fc.constantFrom("", "1", "1A", "1B", "A", "B", "AB", "ö", "\u0094"),
  )
  .map(([stem, end]) => stem + end);

const nameLength = fc.integer({ min: 1, max: HELD_NAME_LENGTH + 2 });
const someName = fc.oneof(
  { arbitrary: fc.string({ minLength: 1, maxLength: 13 }), weight: 4 },
  { arbitrary: nameLength.chain((length) => fc.string({ minLength: length, maxLength: length })), weight: 2 },
  { arbitrary: fc.string({ unit: "grapheme", minLength: 1, maxLength: HELD_NAME_LENGTH + 2 }), weight: 1 },
  { arbitrary: lengthyName, weight: 2 },
);
const name = mostly(someName, unusualText);
const text = mostly(fc.string({ maxLength: 16 }), unusualText);

const settings = fc.record({
  projectName: mostly(
    fc.oneof(
      fc.string({ minLength: 1, maxLength: 16 }),
      lengthyName.filter((typed) => /^[ -~]+$/.test(typed)),
    ),
    text,
  ),
  watchdogTimeout: mostly(
    fc.oneof(fc.constant(0), fc.integer({ min: 10, max: 60 })),
    fc.constantFrom(undefined, 1, 9, 0.5, 10.9, 61, 255, 256, 0xffff),
  ),
  pin: mostly(
    fc.stringMatching(/^\d{4}$/),
    fc.constantFrom("", "12", "123", "12345", "-123", "1e10", "12.5", "12ab", "abcd", " 123", "123 ", "١٢٣٤"),
  ),
  language: fc.constantFrom("English" as const, "Swedish" as const),
  do4: fc.record({ fire: fc.boolean(), functionTest: fc.boolean(), nightMode: fc.boolean(), sumAlarm: fc.boolean() }),
  interval: mostly(fc.integer({ min: 0, max: 250 }), fc.constantFrom(0, 250, 0xffff)),
});

const time = mostly(
  fc
    .tuple(fc.integer({ min: 0, max: 23 }), fc.integer({ min: 0, max: 59 }))
    .map(([hour, minute]) => [hour, minute].map((part) => String(part).padStart(2, "0")).join(":")),
  fc.constantFrom("00:00", "23:59", "24:00", "9:05"),
);

const functionTest = fc.oneof(
  fc.constant({ option: "modbus_input" as const }),
  fc.record({
    option: fc.constant("weekly_schedule" as const),
    selectedDays: mostly(fc.subarray([...WEEKDAYS], { minLength: 1 }), fc.constant<Weekday[]>([])),
    selectedTime: time,
  }),
);

/**
 * The views' own name of a cell, or any that the unit may hold: only the unit keeps a cell's name, and a file writes
 * the number's, so a name of each length must come as often as the others do.
 */
const cellName = (id: number) => fc.oneof(fc.constant(defaultFireCellName(id)), name);

const fireCellIds = mostly(
  fc.uniqueArray(fc.integer({ min: 1, max: 99 }), { minLength: 1, maxLength: 8 }),
  fc.uniqueArray(fc.constantFrom(0, 1, 99, 100, 254, 255, 256), { minLength: 1 }),
).map((ids) => ids.sort((a, b) => a - b));

/** Some of the cells, in any order. */
const cellsOf = (ids: number[], minLength = 0) => fc.shuffledSubarray(ids, { minLength });

const addon = fc.record({ id: fc.constant(""), name, enabled: fc.boolean() });

const address = mostly<Partial<VumoAddr>>(
  fc.constantFrom(...ALL_ADDRESSES),
  fc.record(
    { group: fc.constantFrom(0, 1, 60, 61, 63, 64), station: fc.constantFrom(0, 1, 59, 60, 63, 64) },
    { requiredKeys: [] },
  ),
);

const GROUP_ZERO = ALL_ADDRESSES.filter((each) => each.group === 0);

/** A module's name, which only a file gives. */
const moduleName = mostly(fc.constant(""), name);

function damperModule(ids: number[]): fc.Arbitrary<Module> {
  return fc.constantFrom(...DAMPER_DEVICES).chain((deviceType) =>
    fc.record({
      type: fc.constant("Damper" as const),
      id: fc.constant(""),
      address,
      deviceType: fc.constant(deviceType),
      name: moduleName,
      description: text,
      // The views give a module as many dampers as its model has; a file may give it any number.
      dampers: mostly(
        fc.tuple(...getModuleDamperNumbers(deviceType).map(() => addon)),
        fc.array(addon, { maxLength: 3 }),
      ),
      alarm: addon,
      associatedFirecells: mostly(cellsOf(ids, 1), cellsOf(ids)),
    }),
  );
}

const inputActions = InputActionSchema.options;
const outputActions = OutputActionSchema.options;

/**
 * The actions that the views offer; a file may give any other, and those are the ones that validation must refuse.
 * Whether a module's terminals may draw them is drawn once for the module, as a draw for each terminal would make
 * nearly every module with many terminals wired fail validation.
 */
function actionFor({ type }: Connection, fromFile: boolean) {
  const offered: string[] = [
    ...(type === "input" || type === "selectable" ? ["Fire Alarm Input", "Damper Function Test Input"] : []),
    ...(type === "input"
      ? []
      : ["Fire Alarm Output", "Damper Error Output", "Communication Error Output", "Damper Function Test Output"]),
  ];
  const inFile = (
    type === "input" ? inputActions : type === "selectable" ? [...inputActions, ...outputActions] : outputActions
  ).filter((action) => action !== NO_ACTION && !offered.includes(action));
  return fc.oneof(
    { arbitrary: fc.constantFrom(...offered), weight: 2 },
    { arbitrary: fc.constantFrom(...inFile), weight: fromFile ? 1 : 0 },
  );
}

/**
 * Every model's terminals, each at its own parameter and bit, with a function as often as without; a file may give one
 * without a function a name and cells. A function mostly names cells that damper modules use, as the views offer.
 */
function ioModule(usedIds: number[], ids: number[]): fc.Arbitrary<Module> {
  return fc
    .constantFrom(...IO_DEVICES)
    .chain((deviceType) =>
      fc.record({
        deviceType: fc.constant(deviceType),
        // Some models answer in group 0 alone, where the views put them.
        address: supportsGroup(deviceType) ? address : mostly(fc.constantFrom(...GROUP_ZERO), address),
        name: moduleName,
        description: text,
        unknown: mostly(fc.constant(false), fc.constant(true)),
        // A module has many terminals: one at an edge would make nearly every module fail validation.
        atEdges: mostly(fc.constant(false), fc.constant(true)),
        actionsFromFile: mostly(fc.constant(false), fc.constant(true)),
        // Terminals have a function as often as not, over all modules: some modules have few wired, some nearly all.
        share: fc.constantFrom(0.1, 0.5, 0.9),
      }),
    )
    .chain(({ deviceType, address, name: ownName, description, unknown, atEdges, actionsFromFile, share }) => {
      const module = { ...(createModule(deviceType, address, undefined, t) as IoModule), name: ownName, description };
      const cells = atEdges ? cellsOf(ids) : cellsOf(usedIds, 1);
      const count = module.connections.length;
      // Names that the unit would hold alike fail validation, and among the many terminals of a module some would
      // nearly always meet: only a module at an edge may give two terminals such names.
      const names = atEdges
        ? fc.tuple(...module.connections.map(() => name))
        : fc.uniqueArray(someName, { minLength: count, maxLength: count, selector: heldName });
      const connections = names.chain((drawn) =>
        fc.tuple(
          ...module.connections.map((connection, index) =>
            fc
              .oneof(
                { arbitrary: fc.constant({}), weight: Math.round((1 - share) * 20) - (atEdges ? 1 : 0) },
                {
                  arbitrary: fc.record({
                    action: actionFor(connection, actionsFromFile),
                    name: fc.constant(drawn[index] ?? ""),
                    associatedFirecellIds: cells,
                  }),
                  weight: Math.round(share * 20),
                },
                {
                  arbitrary: fc.record(
                    { name: fc.constant(drawn[index] ?? ""), associatedFirecellIds: cellsOf(ids) },
                    { requiredKeys: [] },
                  ),
                  weight: atEdges ? 1 : 0,
                },
              )
              .map((wiring) => ({ ...connection, ...wiring }) as Connection),
          ),
        ),
      );
      return connections.map((wiredConnections): Module => {
        const io = { ...module, connections: wiredConnections };
        return unknown ? { ...io, type: "unknownIo", deviceType: [deviceType] } : io;
      });
    });
}

/** Ids are unique, as the store and the readers keep them. */
function withUniqueIds(project: Project): Project {
  let count = 0;
  const next = () => `id${count++}`;
  const named = (item: Addon) => ({ ...item, id: next() });
  const modules = project.modules.map((module) =>
    module.type === "Damper"
      ? { ...module, id: next(), dampers: module.dampers.map(named), alarm: named(module.alarm) }
      : { ...module, id: next(), connections: module.connections.map((connection) => ({ ...connection, id: next() })) },
  );
  return { ...project, modules };
}

/** Mostly a few modules; now and then many, or an image at the edge of what the unit can hold. */
const moduleCount = fc.oneof(
  { arbitrary: fc.integer({ min: 1, max: 6 }), weight: 8 },
  { arbitrary: fc.integer({ min: 7, max: 60 }), weight: 1 },
);

/** Damper modules first, so that the I/O connections can name the cells that those use; then in any order. */
export const projects: fc.Arbitrary<Project> = fc
  .tuple(fireCellIds, moduleCount)
  .chain(([ids, count]) =>
    fc.record({
      ids: fc.constant(ids),
      count: fc.constant(count),
      fireCells: fc.tuple(
        ...ids.map((id) =>
          fc
            .record({ name: cellName(id), functionTestSettings: functionTest })
            .map((cell): FireCell => ({ id, ...cell })),
        ),
      ),
      dampers: mostly(
        fc.array(damperModule(ids), { minLength: 1, maxLength: count }),
        fc.array(damperModule(ids), { maxLength: count }),
      ),
      settings,
    }),
  )
  .chain(({ ids, count, fireCells, dampers, settings }) => {
    const used = [...getUsedFireCellIds(dampers)];
    // I/O modules fail validation more often than damper modules, so that a project that validates has one, and
    // with it connections with a function, about as often as not.
    const some = { minLength: 1, maxLength: Math.max(1, Math.ceil(count / 3)) };
    const ioModules = fc.oneof(
      { arbitrary: fc.constant([]), weight: dampers.length > 0 ? 1 : 0 },
      { arbitrary: fc.array(ioModule(used.length > 0 ? used : ids, ids), some), weight: 2 },
    );
    return ioModules
      .chain((ios) => fc.shuffledSubarray([...dampers, ...ios], { minLength: dampers.length + ios.length }))
      .map((modules): Project => ({ fireCells, modules, settings }));
  })
  .map(withUniqueIds)
  .chain((project) =>
    fc.oneof(
      { arbitrary: fc.constant(project), weight: 9 },
      { arbitrary: fc.integer({ min: -3, max: 1 }).map((beyond) => filledTo(project, beyond)), weight: 1 },
    ),
  );

export const validProjects = projects.filter((project) => getValidationError(project) === undefined);

/** A description as the central unit gives it back: each character as its byte, up to a zero byte. */
function heldText(text: string): string {
  return decodeUnitBytes(unitBytes(text));
}

/** A time of day as the unit's record gives it back: the hour without a leading zero. */
function heldTime(time: string): string {
  const parsed = parseTimeOfDay(time);
  return parsed ? `${parsed.hour}:${String(parsed.minute).padStart(2, "0")}` : time;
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
          selectedTime: heldTime(test.selectedTime),
        }
      : test;
  return { ...cell, name: heldName(cell.name), functionTestSettings };
}

/**
 * A project that validates as a central unit gives it back, compared without ids and module names: the image holds
 * names of 15 characters, each character as its byte (beyond a byte, "?"), cut at a zero byte, and a time's hour
 * without a leading zero. It holds the modules by address, every fire cell in its order, and no unwired terminal.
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
      name: `Fire Cell ${id}`,
      functionTestSettings:
        settings.option === "weekly_schedule"
          ? { ...settings, selectedTime: padTime(settings.selectedTime) }
          : settings,
    }));
  const placeholder = (addon: Addon, fallback: string) => ({
    ...addon,
    name: addon.enabled ? textInFile(addon.name || fallback) : "",
  });
  const modules = sortModulesByAddress(project.modules).map((module) => {
    const described = { ...module, description: textInFile(module.description) };
    return described.type === "Damper"
      ? {
          ...described,
          associatedFirecells: [...described.associatedFirecells].sort((a, b) => a - b),
          dampers: described.dampers.map((damper, index) => placeholder(damper, `Damper ${index + 1}`)),
          alarm: placeholder(described.alarm, "Detector"),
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

function padTime(time: string): string {
  const parsed = parseTimeOfDay(time);
  return parsed ? [parsed.hour, parsed.minute].map((part) => String(part).padStart(2, "0")).join(":") : time;
}
