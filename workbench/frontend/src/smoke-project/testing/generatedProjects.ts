// Projects as the configurator may hold them, for the properties of the pages and of the round trip through a central
// unit: mostly sound, and now and then with a field at the edge of what the views, the files and the central unit can
// give. A failure prints the seed and the smallest project that fails; SEED and RUNS in the environment try others.
// What the unit and a file give back of such a project is in readBack.ts.
import fc from "fast-check";
import { range } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { getModuleDamperNumbers, supportsGroup } from "@/vumo/VumoDevices";
import { compileSmokeConfig, MAX_IMAGE_LENGTH } from "../image";
import {
  type Addon,
  ALL_ADDRESSES,
  ASCII_REGEX,
  type Connection,
  type ConnectionAction,
  createModule,
  DAMPER_DEVICES,
  type DamperModule,
  decodeVr2Char,
  defaultAlarmName,
  defaultDamperName,
  defaultFireCellName,
  defaultIoConnectionName,
  type FireCell,
  getActionDirection,
  getConnectionActions,
  getConnectionBit,
  getUsedFireCellIds,
  getValidationError,
  HELD_NAME_LENGTH,
  heldName,
  InputActionSchema,
  IO_DEVICES,
  type IoModule,
  type Module,
  NO_ACTION,
  OutputActionSchema,
  type Project,
  SWEDISH_SECTION_MARKER,
  WEEKDAYS,
  type Weekday,
} from "../model";
import { clockTime, filledTo, seededRandom, t } from "./projects";

export const RUNS = { seed: Number(process.env.SEED ?? 20261229), numRuns: Number(process.env.RUNS ?? 300) };

function mostly<Value>(sound: fc.Arbitrary<Value>, edges: fc.Arbitrary<Value>): fc.Arbitrary<Value> {
  return fc.oneof({ arbitrary: sound, weight: 12 }, { arbitrary: edges, weight: 1 });
}

/** Three of the codes that the unit's display shows as a Swedish letter, each beside the letter that it shows. */
export const SWEDISH_LETTER_CODES = [0x86, 0x94, 0x8e].map((code) => ({
  code: String.fromCharCode(code),
  letter: decodeVr2Char(code),
}));

const SWEDISH_LETTERS_BOTH_WAYS = SWEDISH_LETTER_CODES.flatMap(({ code, letter }) => [letter, code]);

/** Characters that the central unit holds as another (a byte of a Swedish letter, "?" above a byte) or cuts at. */
const UNUSUAL_CHARACTERS = [...SWEDISH_LETTERS_BOTH_WAYS, "?", "€", "日", "😀", "\u0000", "\t", "\n"];

/**
 * A Swedish word and a number as a user writes them, each of its Swedish letters typed as the letter or as a code that
 * the unit shows as it: the same word written both ways is the same name on the unit.
 */
const swedishName = fc
  .tuple(
    fc.constantFrom("Kök", "Gård", "Ängsgården", "Hörn Ås", "Gröna Ängen", "Älvkök", "Brandspjäll Kök", "Ärla öst"),
    fc.constantFrom("", " 1", " 12", "A"),
    fc.subarray(SWEDISH_LETTER_CODES),
  )
  .map(([word, number, asCodes]) => {
    const written = asCodes.reduce((text: string, { code, letter }) => text.replaceAll(letter, code), word);
    return written + number;
  });

/** Texts that validation may refuse, or that the unit holds otherwise than typed. */
const unusualText = fc.oneof(
  fc.constantFrom("", " ", "Kök", "Rök <A&B>", 'Vind "2"', "a\nb", "x".repeat(40), "€uro", "\t", "IN1", "DM 7"),
  fc.constantFrom(SWEDISH_SECTION_MARKER, `Zon ${SWEDISH_SECTION_MARKER}2`, "{$SV", "$SVE}"),
  fc.string({ unit: "binary", maxLength: 17 }),
  fc.string({ unit: fc.constantFrom(...UNUSUAL_CHARACTERS, "a", "B"), maxLength: 17 }),
  swedishName,
);

/**
 * Names of each length up to two beyond what the unit holds: those that differ only in their last characters come
 * often enough for the unit to hold two names alike, as it does "Zuluft-Kanal 01A" and "Zuluft-Kanal 01B".
 */
const lengthyName = fc
  .tuple(
    fc.constantFrom("Zuluft-Kanal 0", "Brandspjäll 12", "Abluft Trapphus", "Korridor plan 3"),
    fc.constantFrom("", "1", "1A", "1B", "A", "B", "AB", ...SWEDISH_LETTERS_BOTH_WAYS),
  )
  .map(([stem, end]) => stem + end);

const nameLength = fc.integer({ min: 1, max: HELD_NAME_LENGTH + 2 });
/** Names that validation mostly takes: plain ones of every length, any characters, and the unusual characters. */
const someName = fc.oneof(
  { arbitrary: fc.string({ minLength: 1, maxLength: 13 }), weight: 4 },
  { arbitrary: nameLength.chain((length) => fc.string({ minLength: length, maxLength: length })), weight: 2 },
  { arbitrary: fc.string({ unit: "grapheme", minLength: 1, maxLength: HELD_NAME_LENGTH + 2 }), weight: 1 },
  {
    arbitrary: fc.string({
      unit: fc.constantFrom(...UNUSUAL_CHARACTERS, "a", "B", "1", " "),
      minLength: 1,
      maxLength: HELD_NAME_LENGTH + 2,
    }),
    weight: 1,
  },
  { arbitrary: lengthyName, weight: 2 },
  { arbitrary: swedishName, weight: 1 },
);
const name = mostly(someName, unusualText);
const text = mostly(
  fc.oneof({ arbitrary: fc.string({ maxLength: 16 }), weight: 6 }, { arbitrary: swedishName, weight: 1 }),
  unusualText,
);

/** What a project's name may hold: the printable ASCII characters and the Swedish letters. */
const projectNameCharacter = fc.oneof(
  { arbitrary: fc.string({ minLength: 1, maxLength: 1 }), weight: 4 },
  { arbitrary: fc.constantFrom(..."ÅÄÖåäö"), weight: 1 },
);

const settings = fc.record({
  projectName: mostly(
    fc.oneof(
      fc.string({ unit: projectNameCharacter, minLength: 1, maxLength: HELD_NAME_LENGTH + 2 }),
      lengthyName.filter((typed) => ASCII_REGEX.test(typed)),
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
    .map(([hour, minute]) => clockTime(hour, minute)),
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

/**
 * A module has no name of its own here: no view shows one, a file writes the product's name in its place, and the
 * image has none; a name that a file gives is read into the description, which is drawn.
 */
const NO_MODULE_NAME = "";

function damperModule(ids: number[]): fc.Arbitrary<Module> {
  return fc.constantFrom(...DAMPER_DEVICES).chain((deviceType) =>
    fc.record({
      type: fc.constant("Damper" as const),
      id: fc.constant(""),
      address,
      deviceType: fc.constant(deviceType),
      name: fc.constant(NO_MODULE_NAME),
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

/** The views' own choices of a function for the connection, besides none. */
const offeredActions = (connection: Connection) =>
  getConnectionActions(connection.type, t)
    .map(({ value }) => value)
    .filter((action) => action !== NO_ACTION);

/** Every function that the connection can carry out in its direction, as a file may give it. */
const actionsAtTerminal = (connection: Connection) =>
  [...InputActionSchema.options, ...OutputActionSchema.options].filter(
    (action): action is Exclude<ConnectionAction, typeof NO_ACTION> =>
      action !== NO_ACTION && getConnectionBit(connection, getActionDirection(action)) !== undefined,
  );

/**
 * The actions that the views offer; a file may give any other, and those are the ones that validation must refuse.
 * Whether a module's terminals may draw them is drawn once for the module, as a draw for each terminal would make
 * nearly every module with many terminals wired fail validation.
 */
function actionFor(connection: Connection, fromFile: boolean) {
  const offered = offeredActions(connection);
  const inFile = actionsAtTerminal(connection).filter((action) => !offered.includes(action));
  return fc.oneof(
    { arbitrary: fc.constantFrom(...offered), weight: 2 },
    { arbitrary: fc.constantFrom(...inFile), weight: fromFile ? 1 : 0 },
  );
}

/** Out of this many terminals of a module, the share drawn for it have a function. */
const TERMINAL_DRAWS = 20;

/**
 * Every model's terminals, each at its own parameter and bit, with a function as often as without over all modules:
 * some modules have few wired, some nearly all. A function mostly names cells that damper modules use, as the views
 * offer. Now and then a module gives an unwired terminal a name and cells, which a file may give and the unit does not
 * keep; or its terminals any names and cells, which among its many terminals nearly always fail validation.
 */
function ioModule(usedIds: number[], ids: number[]): fc.Arbitrary<Module> {
  return fc
    .constantFrom(...IO_DEVICES)
    .chain((deviceType) =>
      fc.record({
        deviceType: fc.constant(deviceType),
        // Some models answer in group 0 alone, where the views put them.
        address: supportsGroup(deviceType) ? address : mostly(fc.constantFrom(...GROUP_ZERO), address),
        description: text,
        unknown: mostly(fc.constant(false), fc.constant(true)),
        anyNamesAndCells: mostly(fc.constant(false), fc.constant(true)),
        actionsFromFile: mostly(fc.constant(false), fc.constant(true)),
        namedUnwired: fc.boolean(),
        share: fc.constantFrom(0.1, 0.5, 0.9),
      }),
    )
    .chain(({ deviceType, address, description, unknown, anyNamesAndCells, actionsFromFile, namedUnwired, share }) => {
      const module = { ...(createModule(deviceType, address, undefined, t) as IoModule), description };
      const count = module.connections.length;
      const names = anyNamesAndCells
        ? fc.tuple(...module.connections.map(() => name))
        : fc.uniqueArray(someName, { minLength: count, maxLength: count, selector: heldName });
      const cells = anyNamesAndCells ? cellsOf(ids) : cellsOf(usedIds, 1);
      const wiredDraws = Math.round(share * TERMINAL_DRAWS);
      const namedUnwiredDraws = namedUnwired ? 1 : 0;
      const connections = names.chain((drawn) =>
        fc.tuple(
          ...module.connections.map((connection, index) => {
            const ownName = fc.constant(drawn[index] ?? "");
            const wired = fc.record({
              action: actionFor(connection, actionsFromFile),
              name: ownName,
              associatedFirecellIds: cells,
            });
            const unwiredNamed = fc.record({ name: ownName, associatedFirecellIds: cellsOf(ids, 1) });
            return fc
              .oneof(
                { arbitrary: fc.constant({}), weight: TERMINAL_DRAWS - wiredDraws - namedUnwiredDraws },
                { arbitrary: wired, weight: wiredDraws },
                { arbitrary: unwiredNamed, weight: namedUnwiredDraws },
              )
              .map((wiring) => ({ ...connection, ...wiring }) as Connection);
          }),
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

/** The I/O module with about half its terminals given one of the functions that the views offer, under the views' name. */
function wiredAsTheViewsName(module: IoModule, cells: number[], random: (bound: number) => number): IoModule {
  const connections = module.connections.map((connection) => {
    const actions = offeredActions(connection);
    const action = actions[random(actions.length)];
    if (action === undefined || cells.length === 0 || random(2) === 0) {
      return connection;
    }
    const name = defaultIoConnectionName(module.address, t, action, connection.type, connection.position);
    return { ...connection, action, name, associatedFirecellIds: [cells[random(cells.length)] ?? 1] } as Connection;
  });
  return { ...module, connections };
}

/**
 * The project among `count` more modules of any model, each at a free address, in one of the project's cells and
 * under the names that the views give, which the unit holds apart: a project with many modules that validates as often
 * as the few drawn ones do, and whose image is large without a long description.
 */
function crowded(project: Project, count: number, seed: number): Project {
  const random = seededRandom(seed);
  const taken = new Set(project.modules.map((module) => vumoAddrToString(module.address)));
  const free = ALL_ADDRESSES.filter((each) => !taken.has(vumoAddrToString(each)));
  const addresses = range(Math.min(count, free.length)).map(() => free.splice(random(free.length), 1)[0] as VumoAddr);
  const ids = project.fireCells.map((cell) => cell.id);
  const added = addresses.map((at) => {
    const devices = [...DAMPER_DEVICES, ...DAMPER_DEVICES, ...IO_DEVICES].filter(
      (device) => at.group === 0 || supportsGroup(device),
    );
    const device = devices[random(devices.length)] ?? "QX2-0_004";
    return createModule(device, at, [ids[random(ids.length)] ?? 1], t, "");
  });
  const used = [...getUsedFireCellIds([...project.modules, ...added])];
  const modules = added.map((module) => (module.type === "IO" ? wiredAsTheViewsName(module, used, random) : module));
  return { ...project, modules: [...project.modules, ...modules] };
}

/** Damper modules first, so that the I/O connections can name the cells that those use; then in any order. */
const fewModules: fc.Arbitrary<Project> = fc
  .tuple(fireCellIds, fc.integer({ min: 1, max: 6 }))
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
  });

/** How many of the drawn projects, out of `of`, are changed: crowded, filled up to the unit's room, or renamed. */
type Share = { changed: number; of: number };

/** A damper of a damper module, by its place, or its alarm point where there is no place. */
type Point = { module: number; damper?: number };

/** Each model's dampers that the module has, and its alarm point: the points that the unit holds of it. */
function pointsOf(modules: Module[]): Point[] {
  return modules.flatMap((module, index) => {
    if (module.type !== "Damper") {
      return [];
    }
    const held = Math.min(module.dampers.length, getModuleDamperNumbers(module.deviceType).length);
    return [{ module: index }, ...range(held).map((damper) => ({ module: index, damper }))];
  });
}

/** The name that reading an image gives the point where the unit holds none for it, in the language of these tests. */
function readersDefaultName(module: DamperModule, { damper }: Point): string {
  return damper === undefined ? defaultAlarmName(module.address, t) : defaultDamperName(module.address, damper, t);
}

/** The modules with the point enabled and under the name. */
function renamed(modules: Module[], point: Point, name: string): Module[] {
  return modules.map((module, index) => {
    if (index !== point.module || module.type !== "Damper") {
      return module;
    }
    const { damper } = point;
    const named = (addon: Addon) => ({ ...addon, name, enabled: true });
    return damper === undefined
      ? { ...module, alarm: named(module.alarm) }
      : { ...module, dampers: module.dampers.map((each, place) => (place === damper ? named(each) : each)) };
  });
}

/** Names that the unit holds as none, as it ends a name at a zero character. */
const heldAsNone = fc.string({ maxLength: 4 }).map((rest) => `\u0000${rest}`);

/**
 * The project with a damper or alarm point named exactly as the reader names another point by default, and as often as
 * not that other point under a name that the unit holds as none: read back, the two would have one name, which
 * validation must refuse to write.
 */
function withDefaultLikeName(project: Project): fc.Arbitrary<Project> {
  const points = pointsOf(project.modules);
  if (points.length < 2) {
    return fc.constant(project);
  }
  return fc
    .tuple(fc.shuffledSubarray(points, { minLength: 2, maxLength: 2 }), fc.option(heldAsNone, { freq: 2 }))
    .map(([[named, other], otherName]) => {
      if (named === undefined || other === undefined) {
        return project;
      }
      const otherModule = project.modules[other.module] as DamperModule;
      const modules = renamed(project.modules, named, readersDefaultName(otherModule, other));
      return { ...project, modules: otherName === null ? modules : renamed(modules, other, otherName) };
    });
}

/** `changed` of the project, as often as `share` says. */
function sometimes(project: Project, share: Share, changed: fc.Arbitrary<Project>): fc.Arbitrary<Project> {
  return fc.oneof(
    { arbitrary: fc.constant(project), weight: share.of - share.changed },
    { arbitrary: changed, weight: share.changed },
  );
}

/** How far from the unit's room, in words, a filled image ends: under it, at it, or just past it. */
const WORDS_BEYOND = { min: -3, max: 1 };

const DEFAULT_LIKE_NOW_AND_THEN = { changed: 1, of: 6 };

/**
 * The projects, some with a name that the reader gives another point by default, some among many more modules, and
 * some with an image filled to end a few words short of, at, or past what the unit can hold.
 */
function projects(crowdedShare: Share, filledShare: Share, beyond = WORDS_BEYOND): fc.Arbitrary<Project> {
  return fewModules
    .chain((project) => sometimes(project, DEFAULT_LIKE_NOW_AND_THEN, withDefaultLikeName(project)))
    .chain((project) =>
      sometimes(
        project,
        crowdedShare,
        fc.tuple(fc.integer({ min: 10, max: 60 }), fc.integer()).map(([count, seed]) => crowded(project, count, seed)),
      ),
    )
    .map(withUniqueIds)
    .chain((project) =>
      sometimes(
        project,
        filledShare,
        fc.integer(beyond).map((words) => filledTo(project, words)),
      ),
    );
}

const isValid = (project: Project) => getValidationError(project) === undefined;

const CROWDED_NOW_AND_THEN = { changed: 1, of: 7 };
const FILLED_NOW_AND_THEN = { changed: 1, of: 10 };
const ALWAYS = { changed: 1, of: 1 };

/** Now and then among many more modules, and now and then with an image at the edge of what the unit can hold. */
export const anyProjects = projects(CROWDED_NOW_AND_THEN, FILLED_NOW_AND_THEN);

export const validProjects = anyProjects.filter(isValid);

/** The length of the project's image, or undefined where it cannot be compiled or is too large for the unit. */
function imageLength(project: Project): number | undefined {
  try {
    return compileSmokeConfig(project).length;
  } catch {
    return undefined;
  }
}

/** Projects that validate among many more modules and fit the unit, which the generator makes now and then. */
export const crowdedProjects = projects(ALWAYS, FILLED_NOW_AND_THEN)
  .filter(isValid)
  .filter((project) => imageLength(project) !== undefined);

/** How far under the unit's room an image may end and still count as near it, in words. */
export const NEAR_THE_LIMIT = 3;

/** Projects that validate with an image that ends near what the unit can hold, which the generator makes now and then. */
export const nearTheLimitProjects = projects(CROWDED_NOW_AND_THEN, ALWAYS, { min: -NEAR_THE_LIMIT, max: 0 })
  .filter(isValid)
  .filter((project) => (imageLength(project) ?? 0) >= MAX_IMAGE_LENGTH - NEAR_THE_LIMIT);
