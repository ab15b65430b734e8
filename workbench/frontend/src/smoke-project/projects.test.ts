// @vitest-environment jsdom
import fc from "fast-check";
import { expect, test } from "vitest";
import { createCfg } from "./cfg";
import { compileSmokeConfig, convertConfigToProject, MAX_IMAGE_LENGTH, parseConfig } from "./image";
import {
  type Connection,
  getIoModules,
  getValidationError,
  HELD_NAME_LENGTH,
  holdsSectionMarker,
  IO_DEVICES,
  NO_ACTION,
  type Project,
} from "./model";
import { generateQxpfromProject, parseQxpStringToProject } from "./qxp";
import { asHeldByUnit, asSaved, projects, RUNS, validProjects } from "./testing/generatedProjects";
import { edgeProjects, t, withoutIds } from "./testing/projects";

/** The project saved, and opened again by the program's own reader. */
function reopened(project: Project): Project {
  return parseQxpStringToProject(generateQxpfromProject(project), t, (note) => expect.fail(note));
}

/** The edge projects go through each property before the generated ones. */
const EDGES = edgeProjects();
const WITH_EDGES = { ...RUNS, examples: EDGES.map(([, project]): [Project] => [project]) };

test.each(EDGES)("the edge project with %s validates", (_, project) => {
  expect(getValidationError(project)).toBeUndefined();
});

/** The image, or the refusal of a project too large for the central unit, which the window shows before a write. */
function compiled(project: Project): number[] | undefined {
  try {
    return compileSmokeConfig(project) as number[];
  } catch (failure) {
    expect(String(failure)).toContain("The configuration is too large!");
    return undefined;
  }
}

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

test("every project that validates reads back from its image as a project that validates, saves and is the same", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      const image = compiled(project);
      fc.pre(image !== undefined);
      const notes: string[] = [];
      const read = convertConfigToProject(parseConfig(image ?? []), t, (note) => notes.push(note));
      expect(notes).toEqual([]);
      expect(getValidationError(read)).toBeUndefined();
      expect(asSaved(reopened(read))).toEqual(asSaved(read));
      expect(withoutIds(read)).toEqual(asHeldByUnit(project));
    }),
    WITH_EDGES,
  );
});

test("every saved project opens again as the same project", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      expect(asSaved(reopened(project))).toEqual(asSaved(project));
    }),
    WITH_EDGES,
  );
});

/** Every name that the unit holds: the project's, the cells', the dampers', the alarm points' and the terminals'. */
function namesOf({ settings, fireCells, modules }: Project): string[] {
  const moduleNames = modules.flatMap((module) =>
    module.type === "Damper"
      ? [...module.dampers, module.alarm].map((addon) => addon.name)
      : module.connections.map((connection) => connection.name),
  );
  return [settings.projectName, ...fireCells.map((cell) => cell.name), ...moduleNames];
}

const hasFunction = (connection: Connection) => connection.action !== NO_ACTION;
const wiredTypes = (project: Project) =>
  new Set(
    getIoModules(project.modules).flatMap((module) =>
      module.connections.some(hasFunction) ? [module.deviceType] : [],
    ),
  );
const refusal = (project: Project) => getValidationError(project)?.message.split(".").at(-1);

/**
 * What the generator claims to make, over a seed of its own so that SEED and RUNS cannot make it fail: a change that
 * narrows the generator fails here rather than leaving the properties to say less without a word.
 */
test("the generated projects validate often enough and cover the edges that the properties are meant to meet", () => {
  const samples = fc.sample(projects, { seed: 20261229, numRuns: 1000 });
  const valid = samples.filter((project) => getValidationError(project) === undefined);
  expect(valid.length).toBeGreaterThan(samples.length / 5);

  // As often with connections that have a function as without.
  const wired = valid.filter((project) => wiredTypes(project).size > 0).length / valid.length;
  expect(wired).toBeGreaterThan(0.4);
  expect(wired).toBeLessThan(0.6);
  for (const device of IO_DEVICES) {
    expect(valid.filter((project) => wiredTypes(project).has(device)).length, device).toBeGreaterThan(10);
  }

  const names = valid.flatMap(namesOf);
  for (const length of [HELD_NAME_LENGTH - 1, HELD_NAME_LENGTH, HELD_NAME_LENGTH + 1, HELD_NAME_LENGTH + 2]) {
    expect(names.filter((name) => name.length === length).length, `names of ${length}`).toBeGreaterThan(20);
  }
  expect(
    valid.flatMap((project) => project.fireCells).filter((cell) => cell.name.length > HELD_NAME_LENGTH).length,
  ).toBeGreaterThan(20);
  expect(names.filter((name) => /[\u0100-\u{10ffff}]/u.test(name)).length, "beyond a byte").toBeGreaterThan(20);
  expect(names.filter((name) => /\p{Cc}/u.test(name)).length, "control characters").toBeGreaterThan(20);
  expect(names.filter(holdsSectionMarker).length, "the marker, in a cell's name").toBeGreaterThan(0);

  const lengths = valid.map((project) => compiled(project)?.length);
  expect(lengths.filter((length) => length === MAX_IMAGE_LENGTH).length, "at the limit").toBeGreaterThan(0);
  expect(lengths.filter((length) => length === MAX_IMAGE_LENGTH - 1).length, "a word under").toBeGreaterThan(0);
  const edgeLengths = EDGES.map(([, project]) => compiled(project)?.length);
  expect(edgeLengths).toContain(MAX_IMAGE_LENGTH);
  expect(edgeLengths).toContain(MAX_IMAGE_LENGTH - 1);

  // And now and then what validation must refuse.
  const refusals = new Set(samples.map(refusal));
  for (const refused of ["name_unique_on_unit", "section_marker", "unsupported_io_action"]) {
    expect(refusals, refused).toContain(refused);
  }
});
