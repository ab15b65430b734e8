// @vitest-environment jsdom
import fc from "fast-check";
import { expect, test } from "vitest";
import { getModuleDamperNumbers } from "@/vumo/VumoDevices";
import { createCfg } from "./cfg";
import { compileSmokeConfig, convertConfigToProject, MAX_IMAGE_LENGTH, parseConfig } from "./image";
import {
  type Addon,
  type Connection,
  createModule,
  type Direction,
  defaultAlarmName,
  defaultDamperName,
  getActionDirection,
  getConnectionBit,
  getDamperModules,
  getIoModules,
  getValidationError,
  HELD_NAME_LENGTH,
  heldName,
  holdsSectionMarker,
  IO_DEVICES,
  type IoModule,
  NO_ACTION,
  type Project,
} from "./model";
import { anyProjects, RUNS, SWEDISH_LETTER_CODES, validProjects } from "./testing/generatedProjects";
import { edgeProjects, heldAlikeCandidates, reopened, t } from "./testing/projects";
import { asSaved, expectReadBackAsWritten, unlessTooLarge } from "./testing/readBack";

/** The image, or undefined for a project too large for the central unit. */
const compiled = (project: Project) => unlessTooLarge(() => compileSmokeConfig(project) as number[]);

/** The edge projects go through each property before the generated ones. */
const EDGES = edgeProjects();
const WITH_EDGES = { ...RUNS, examples: EDGES.map(([, project]): [Project] => [project]) };

test.each(EDGES)("the edge project with %s validates and compiles", (_, project) => {
  expect(getValidationError(project)).toBeUndefined();
  expect(compiled(project)).toBeDefined();
});

/**
 * Names alike in what the unit holds: validation refuses each candidate; were one to validate, it would have to come
 * back from its image as written, valid and saving, which the unit's two alike names cannot.
 */
const CANDIDATES = heldAlikeCandidates();

test.each(CANDIDATES)("validation refuses %s that the unit would hold alike", (_, project) => {
  expect(refusal(project)).toBe("name_unique_on_unit");
});

test("every project that validates compiles to an upload text, unless it is too large for the central unit", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      const image = compiled(project);
      if (image !== undefined) {
        expect(image.length).toBeLessThanOrEqual(MAX_IMAGE_LENGTH);
        expect(() => createCfg(image, "smokeConfig")).not.toThrow();
      }
    }),
    WITH_EDGES,
  );
});

function readsBackFromItsImage(project: Project): void {
  const image = compiled(project);
  fc.pre(image !== undefined);
  const notes: string[] = [];
  const read = convertConfigToProject(parseConfig(image ?? []), t, (note) => notes.push(note));
  expectReadBackAsWritten(read, notes, project);
}

test("every project that validates reads back from its image as a project that validates, saves and is the same", () => {
  fc.assert(fc.property(validProjects, readsBackFromItsImage), WITH_EDGES);
});

test.each(CANDIDATES)(
  "a project with %s alike on the unit reads back from its image as written, if it validates",
  (_, project) => {
    if (getValidationError(project) === undefined) {
      readsBackFromItsImage(project);
    }
  },
);

test("every saved project opens again as the same project", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      expect(asSaved(reopened(project))).toEqual(asSaved(project));
    }),
    WITH_EDGES,
  );
});

const hasFunction = (connection: Connection) => connection.action !== NO_ACTION;
const DIRECTIONS: Direction[] = ["input", "output"];

/** Every name that the unit holds, by its kind: the enabled dampers and alarm points, and the wired terminals. */
function namesByKind({ settings, fireCells, modules }: Project) {
  const damperModules = getDamperModules(modules);
  const enabled = (addons: { name: string; enabled: boolean }[]) =>
    addons.filter((addon) => addon.enabled).map((addon) => addon.name);
  return {
    project: [settings.projectName],
    cell: fireCells.map((cell) => cell.name),
    damper: enabled(damperModules.flatMap((module) => module.dampers)),
    alarm: enabled(damperModules.map((module) => module.alarm)),
    terminal: getIoModules(modules)
      .flatMap((module) => module.connections)
      .filter(hasFunction)
      .map((connection) => connection.name),
  };
}

const refusal = (project: Project) => getValidationError(project)?.message.split(".").at(-1);

/** Each damper and alarm point that the unit holds of the project, with the name that the reader gives it by default. */
function pointsWithDefaultNames(project: Project): { point: Addon; defaultName: string }[] {
  return getDamperModules(project.modules).flatMap(({ address, deviceType, dampers, alarm }) => [
    { point: alarm, defaultName: defaultAlarmName(address, t) },
    ...dampers
      .slice(0, getModuleDamperNumbers(deviceType).length)
      .map((point, index) => ({ point, defaultName: defaultDamperName(address, index, t) })),
  ]);
}

/** The points whose default name another enabled point of the project holds, as the unit holds both names. */
function defaultNamedElsewhere(project: Project): Addon[] {
  const points = pointsWithDefaultNames(project);
  return points
    .filter(({ point, defaultName }) =>
      points.some(
        (other) => other.point !== point && other.point.enabled && heldName(other.point.name) === heldName(defaultName),
      ),
    )
    .map(({ point }) => point);
}

/** The id of the damper or alarm point whose field the refusal leads to. */
const blamedId = (project: Project) => {
  const error = getValidationError(project);
  return error && "childIdToFocus" in error ? error.childIdToFocus.replace(/-name$/, "") : undefined;
};

/** The codes that the unit shows as Swedish letters are control characters too, which these names must not need. */
const isControl = (name: string) =>
  /\p{Cc}/u.test(SWEDISH_LETTER_CODES.reduce((rest, { code }) => rest.replaceAll(code, ""), name));
/** What the unit holds of a name holds the code, which it gives back as its letter. */
const holdsCode = (code: string) => (name: string) => name.slice(0, HELD_NAME_LENGTH).includes(code);
const isBeyondAByte = (name: string) => /[\u0100-\u{10ffff}]/u.test(name);
const isSwedish = (name: string) => /[ÅÄÖåäö]/.test(name);

/**
 * What the generator claims to make, over a seed of its own so that SEED and RUNS cannot make it fail: a change that
 * narrows the generator fails here rather than leaving the properties to say less without a word.
 */
test("the generated projects validate often enough and cover the edges that the properties are meant to meet", () => {
  const samples = fc.sample(anyProjects, { seed: 20261229, numRuns: 1000 });
  const valid = samples.filter((project) => getValidationError(project) === undefined);
  expect.soft(valid.length).toBeGreaterThan(samples.length / 5);

  // Names of each kind: of each length around what the unit holds, and with unusual characters where they may be.
  const byKind = valid.map(namesByKind);
  const names = (kind: keyof ReturnType<typeof namesByKind>) => byKind.flatMap((kinds) => kinds[kind]);
  const count = (kind: keyof ReturnType<typeof namesByKind>, is: (name: string) => boolean) =>
    names(kind).filter(is).length;
  for (const kind of ["project", "cell", "damper", "alarm", "terminal"] as const) {
    for (const length of [HELD_NAME_LENGTH - 1, HELD_NAME_LENGTH, HELD_NAME_LENGTH + 1, HELD_NAME_LENGTH + 2]) {
      expect
        .soft(
          count(kind, (name) => name.length === length),
          `${kind} names of ${length}`,
        )
        .toBeGreaterThan(5);
    }
  }
  // A project's name takes the Swedish letters alone beyond ASCII, and no control character.
  expect.soft(count("project", isSwedish), "project names with Swedish letters").toBeGreaterThan(10);
  for (const kind of ["cell", "damper", "alarm", "terminal"] as const) {
    expect.soft(count(kind, isBeyondAByte), `${kind} names beyond a byte`).toBeGreaterThan(10);
    expect.soft(count(kind, isControl), `${kind} names with control characters`).toBeGreaterThan(10);
  }
  expect.soft(count("cell", holdsSectionMarker), "the marker, in a cell's name").toBeGreaterThan(0);
  // Each code that the unit shows as a Swedish letter, in each kind of name that may hold it and in descriptions.
  const descriptions = valid.flatMap((project) => project.modules.map((module) => module.description));
  for (const { code, letter } of SWEDISH_LETTER_CODES) {
    const shown = `the code of "${letter}"`;
    for (const kind of ["cell", "damper", "alarm", "terminal"] as const) {
      expect.soft(count(kind, holdsCode(code)), `${kind} names with ${shown}`).toBeGreaterThan(5);
    }
    expect
      .soft(descriptions.filter((text) => text.includes(code)).length, `descriptions with ${shown}`)
      .toBeGreaterThan(5);
  }

  // Terminals with a function about as often as without, at every terminal of every model, each model in many projects.
  const ioModules = valid.flatMap((project) => getIoModules(project.modules));
  const terminals = ioModules.flatMap((module) => module.connections);
  const wiredShare = terminals.filter(hasFunction).length / terminals.length;
  expect.soft(wiredShare, "the share of terminals wired").toBeGreaterThan(0.4);
  expect.soft(wiredShare, "the share of terminals wired").toBeLessThan(0.6);
  const namedUnwired = terminals.filter((terminal) => !hasFunction(terminal) && terminal.name !== "");
  expect.soft(namedUnwired.length, "unwired terminals with a name, which the unit does not keep").toBeGreaterThan(10);
  for (const device of IO_DEVICES) {
    const ofModel = ioModules.filter((module) => module.deviceType === device);
    expect.soft(ofModel.filter((module) => module.connections.some(hasFunction)).length, device).toBeGreaterThan(10);
    // Each terminal at its own parameter and bit, a selectable one in both directions.
    const terminal = (index: number, direction: string) => `terminal ${index + 1} as ${direction}`;
    const wiredAs = new Set(
      ofModel.flatMap((module) =>
        module.connections.flatMap((connection, index) =>
          hasFunction(connection) ? [terminal(index, getActionDirection(connection.action))] : [],
        ),
      ),
    );
    const { connections } = createModule(device, {}, undefined, t) as IoModule;
    const all = connections.flatMap((connection, index) =>
      DIRECTIONS.filter((way) => getConnectionBit(connection, way) !== undefined).map((way) => terminal(index, way)),
    );
    expect
      .soft(
        all.filter((each) => !wiredAs.has(each)),
        `${device} terminals never wired`,
      )
      .toEqual([]);
  }

  // Many modules, and images at the size limit and a word under it.
  expect
    .soft(valid.filter((project) => project.modules.length >= 20).length, "with 20 modules or more")
    .toBeGreaterThan(20);
  const lengths = valid.map((project) => compiled(project)?.length);
  expect.soft(lengths.filter((length) => length === MAX_IMAGE_LENGTH).length, "at the limit").toBeGreaterThan(0);
  expect.soft(lengths.filter((length) => length === MAX_IMAGE_LENGTH - 1).length, "a word under").toBeGreaterThan(0);
  const edgeLengths = EDGES.map(([, project]) => compiled(project)?.length);
  expect.soft(edgeLengths).toContain(MAX_IMAGE_LENGTH);
  expect.soft(edgeLengths).toContain(MAX_IMAGE_LENGTH - 1);

  // And now and then what validation must refuse.
  const refusals = new Set(samples.map(refusal));
  for (const refused of ["name_unique_on_unit", "name_none_on_unit", "section_marker", "unsupported_io_action"]) {
    expect.soft(refusals, refused).toContain(refused);
  }
  // A point named as the reader names another by default: beside that point under its own name, which validates, and
  // beside it under a name that the unit holds as none, which read back would take the default name and clash.
  expect
    .soft(
      valid.filter((project) => defaultNamedElsewhere(project).length > 0).length,
      "names that are another's default",
    )
    .toBeGreaterThan(15);
  const heldAsNoneBesideItsDefault = samples.filter(
    (project) =>
      refusal(project) === "name_none_on_unit" &&
      defaultNamedElsewhere(project).some((point) => point.id === blamedId(project)),
  );
  expect
    .soft(heldAsNoneBesideItsDefault.length, "names held as none beside another point under their default name")
    .toBeGreaterThan(20);
});
