// @vitest-environment jsdom
import fc from "fast-check";
import { expect, test } from "vitest";
import { createCfg } from "./cfg";
import { compileSmokeConfig, convertConfigToProject, MAX_IMAGE_LENGTH, parseConfig } from "./image";
import {
  type Addon,
  getUsedFireCellIds,
  getValidationError,
  type Project,
  parseTimeOfDay,
  sortModulesByAddress,
  textInFile,
} from "./model";
import { generateQxpfromProject, parseQxpStringToProject } from "./qxp";
import { asHeldByUnit, projects, RUNS, validProjects } from "./testing/generatedProjects";
import { t, withoutIds } from "./testing/projects";

function open(text: string): Project {
  return parseQxpStringToProject(text, t, (note) => expect.fail(note));
}

/**
 * The project as its file keeps it. By design a file writes only the fire cells that damper modules use, under a
 * name of their number; it gives unnamed dampers and alarm points a placeholder name, and keeps no name of a disabled
 * one; it holds "?" for a character that it cannot hold; it lists the modules by address; and it lists a module's
 * fire cells in the order of the list of cells, which here is by number.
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

/** The image, or the refusal of a project too large for the central unit, which the window shows before a write. */
function compiled(project: Project): number[] | undefined {
  try {
    return compileSmokeConfig(project) as number[];
  } catch (failure) {
    expect(String(failure)).toContain("The configuration is too large!");
    return undefined;
  }
}

test("every project that validates compiles, unless it is too large for the central unit, and saves", () => {
  fc.assert(
    fc.property(validProjects, (project) => {
      const image = compiled(project);
      if (image !== undefined) {
        expect(image.length).toBeLessThanOrEqual(MAX_IMAGE_LENGTH);
        expect(() => createCfg(image, "smokeConfig")).not.toThrow();
      }
      expect(() => generateQxpfromProject(project)).not.toThrow();
    }),
    RUNS,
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
      expect(() => generateQxpfromProject(read)).not.toThrow();
      expect(withoutIds(read)).toEqual(asHeldByUnit(project));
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

test("enough of the generated projects validate, some at the image's size limit, for the properties to say something", () => {
  const samples = fc.sample(projects, { seed: RUNS.seed, numRuns: Math.max(RUNS.numRuns, 300) });
  const valid = samples.filter((project) => getValidationError(project) === undefined);
  expect(valid.length).toBeGreaterThan(samples.length / 10);
  const atTheLimit = valid.filter((project) => (compiled(project)?.length ?? Infinity) >= MAX_IMAGE_LENGTH - 3);
  expect(atTheLimit.length).toBeGreaterThan(0);
});
