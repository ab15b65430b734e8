// @vitest-environment jsdom
import fc from "fast-check";
import { expect, test } from "vitest";
import type { VumoAddr } from "@/vumo/types";
import { createCfg } from "./cfg";
import { compileSmokeConfig } from "./image";
import {
  type Addon,
  ALL_ADDRESSES,
  type Connection,
  createModule,
  DAMPER_DEVICES,
  type FireCell,
  getUsedFireCellIds,
  getValidationError,
  InputActionSchema,
  IO_DEVICES,
  type IoModule,
  type Module,
  OutputActionSchema,
  type Project,
  parseTimeOfDay,
  sortModulesByAddress,
  WEEKDAYS,
  type Weekday,
} from "./model";
import { generateQxpfromProject, parseQxpStringToProject } from "./qxp";
import { t, withoutIds } from "./testing/projects";

// Projects as the configurator may hold them: mostly sound, and now and then with a field at the edge of what the
// views, the files and the central unit can give. A failure prints the seed and the smallest project that fails;
// SEED and RUNS in the environment try others.
const RUNS = { seed: Number(process.env.SEED ?? 20261229), numRuns: Number(process.env.RUNS ?? 300) };

function mostly<Value>(sound: fc.Arbitrary<Value>, edges: fc.Arbitrary<Value>): fc.Arbitrary<Value> {
  return fc.oneof({ arbitrary: sound, weight: 12 }, { arbitrary: edges, weight: 1 });
}

const text = mostly(
  fc.string({ maxLength: 16 }),
  fc.constantFrom("", " ", "Kök", "Rök <A&B>", 'Vind "2"', "a\nb", "x".repeat(40), "€uro", "\t", "IN1", "DM 7"),
);
const name = fc.oneof(fc.constant(""), fc.string({ minLength: 1, maxLength: 16 }));

const settings = fc.record({
  projectName: mostly(fc.string({ minLength: 1, maxLength: 16 }), text),
  watchdogTimeout: mostly(
    fc.oneof(fc.constant(0), fc.integer({ min: 10, max: 60 })),
    fc.constantFrom(undefined, 1, 9, 61, 255, 256, 0xffff),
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

const fireCellIds = mostly(
  fc.uniqueArray(fc.integer({ min: 1, max: 99 }), { minLength: 1, maxLength: 6 }),
  fc.uniqueArray(fc.constantFrom(0, 1, 99, 100, 255, 256), { minLength: 1 }),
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

function damperModule(ids: number[]): fc.Arbitrary<Module> {
  return fc.record({
    type: fc.constant("Damper" as const),
    id: fc.constant(""),
    address,
    deviceType: fc.constantFrom(...DAMPER_DEVICES),
    name: fc.constant(""),
    description: text,
    dampers: mostly(fc.array(addon, { minLength: 1, maxLength: 2 }), fc.array(addon, { maxLength: 3 })),
    alarm: addon,
    associatedFirecells: mostly(cellsOf(ids, 1), cellsOf(ids)),
  });
}

const inputActions = InputActionSchema.options;
const outputActions = OutputActionSchema.options;

/**
 * The actions that the views offer come first, as the most frequent; a file may give any other, and those are the
 * ones that validation must refuse, so they come often enough to be met in a run.
 */
function actionFor({ type }: Connection) {
  const offered: string[] = [
    "",
    ...(type === "input" || type === "selectable" ? ["Fire Alarm Input", "Damper Function Test Input"] : []),
    ...(type === "input"
      ? []
      : ["Fire Alarm Output", "Damper Error Output", "Communication Error Output", "Damper Function Test Output"]),
  ];
  const inFile = (
    type === "input" ? inputActions : type === "selectable" ? [...inputActions, ...outputActions] : outputActions
  ).filter((action) => !offered.includes(action));
  return fc.oneof(
    { arbitrary: fc.constantFrom(...offered), weight: 3 },
    { arbitrary: fc.constantFrom(...inFile), weight: 1 },
  );
}

function wired(connection: Connection, ids: number[]): fc.Arbitrary<Connection> {
  return fc
    .record({ action: actionFor(connection), name, associatedFirecellIds: mostly(cellsOf(ids, 1), cellsOf(ids)) })
    .map((wiring) => ({ ...connection, ...wiring }) as Connection);
}

function ioModule(ids: number[]): fc.Arbitrary<Module> {
  return fc
    .record({
      deviceType: fc.constantFrom(...IO_DEVICES),
      address,
      description: text,
      unknown: mostly(fc.constant(false), fc.constant(true)),
    })
    .chain(({ deviceType, address, description, unknown }) => {
      const module = { ...(createModule(deviceType, address, undefined, t) as IoModule), description };
      // Most terminals are left alone; wiring every one would make every name clash.
      const connections = module.connections.map((connection) =>
        mostly(fc.constant(connection), wired(connection, ids)),
      );
      return fc.tuple(...connections).map((wiredConnections): Module => {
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

const projects: fc.Arbitrary<Project> = fireCellIds
  .chain((ids) =>
    fc.record({
      fireCells: fc.tuple(
        ...ids.map((id) =>
          functionTest.map((functionTestSettings): FireCell => ({ id, name: `Cell ${id}`, functionTestSettings })),
        ),
      ),
      modules: fc.array(fc.oneof({ arbitrary: damperModule(ids), weight: 3 }, ioModule(ids)), {
        minLength: 1,
        maxLength: 6,
      }),
      settings,
    }),
  )
  .map(withUniqueIds);

const validProjects = projects.filter((project) => getValidationError(project) === undefined);

function open(text: string): Project {
  return parseQxpStringToProject(text, t, (note) => expect.fail(note));
}

/**
 * The project as its file keeps it. By design a file writes only the fire cells that damper modules use, under a
 * name of their number; it gives unnamed dampers and alarm points a placeholder name, and keeps no name of a disabled
 * one; it lists the modules by address; and it lists a module's fire cells in the order of the list of cells, which
 * here is by number.
 */
function asSaved(project: Project): unknown {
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
    name: addon.enabled ? addon.name || fallback : "",
  });
  const modules = sortModulesByAddress(project.modules).map((module) =>
    module.type === "Damper"
      ? {
          ...module,
          associatedFirecells: [...module.associatedFirecells].sort((a, b) => a - b),
          dampers: module.dampers.map((damper, index) => placeholder(damper, `Damper ${index + 1}`)),
          alarm: placeholder(module.alarm, "Detector"),
        }
      : module,
  );
  return withoutIds({ ...project, fireCells, modules });
}

function padTime(time: string): string {
  const parsed = parseTimeOfDay(time);
  return parsed ? [parsed.hour, parsed.minute].map((part) => String(part).padStart(2, "0")).join(":") : time;
}

test("every project that validates compiles and saves", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      expect(() => createCfg(compileSmokeConfig(project), "smokeConfig")).not.toThrow();
      expect(() => generateQxpfromProject(project)).not.toThrow();
    }),
    RUNS,
  );
});

test("every saved project opens again as the same project", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      expect(asSaved(open(generateQxpfromProject(project)))).toEqual(asSaved(project));
    }),
    RUNS,
  );
});

test("enough of the generated projects validate for the properties to say something", () => {
  const samples = fc.sample(projects, { seed: RUNS.seed, numRuns: RUNS.numRuns });
  const valid = samples.filter((project) => getValidationError(project) === undefined).length;
  expect(valid).toBeGreaterThan(samples.length / 10);
});
