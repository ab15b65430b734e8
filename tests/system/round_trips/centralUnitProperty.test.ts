import i18n from "@/i18n";
import {
  checkCentralUnit,
  compileScript,
  readUnitProject,
  uploadScript,
} from "@/smoke-configurator/actions/centralUnit";
import { getValidationError, type Project } from "@/smoke-project/model";
import {
  crowdedProjects,
  NEAR_THE_LIMIT,
  nearTheLimitProjects,
  RUNS,
  validProjects,
} from "@/smoke-project/testing/generatedProjects";
import { edgeProjects, heldAlikeCandidates } from "@/smoke-project/testing/projects";
import { expectReadBackAsWritten, unlessTooLarge } from "@/smoke-project/testing/readBack";
import { VumoBusConnection, VumoServerConnection } from "@/vumo/client";
import { expectEepromToHold, LONG_TEST_MS } from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, fc, type Simulator, type Studio, test, vi } from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/**
 * Each run writes a whole image through the bus, so besides the fixed projects only a sample of the generated projects
 * goes through the unit, drawn from SEED; the pages' own property reads many more back from their images alone.
 * UNIT_RUNS draws a larger sample. Crowded projects and those near the image's size limit are rare in it, so each run
 * also draws one of each from the same generator.
 */
const UNIT_RUNS = Number(process.env.UNIT_RUNS ?? 8);
const SAMPLES: [kind: string, projects: fc.Arbitrary<Project>, runs: number][] = [
  ["of any kind", validProjects, UNIT_RUNS],
  ["among many more modules", crowdedProjects, 1],
  [`with an image at most ${NEAR_THE_LIMIT} words under its size limit`, nearTheLimitProjects, 1],
];
const SAMPLED = SAMPLES.reduce((sum, [, , runs]) => sum + runs, 0);

const scriptOf = (project: Project) => unlessTooLarge(() => compileScript(project));

/** Writes and reads as the configurator's Write and Read do, without their window. */
async function throughTheUnit(bus: VumoBusConnection, sim: Simulator, project: Project, script: string): Promise<void> {
  expect(await uploadScript(bus, script, () => {})).toBe("completed");
  await expectEepromToHold(sim, project);

  const notes: string[] = [];
  const { project: read } = await readUnitProject(bus, (note) => notes.push(note));
  expectReadBackAsWritten(read, notes, project, i18n.t);
}

function busOf(studio: Studio, sim: Simulator): VumoBusConnection {
  const server = new VumoServerConnection(studio.serverAddress, studio.authToken);
  return new VumoBusConnection(server, { type: "net", socketAddr: sim.net });
}

/** A bus to the simulator's central unit, checked as Write checks it first; closed after `work`. */
async function withUnit(studio: Studio, sim: Simulator, work: (bus: VumoBusConnection) => Promise<void>) {
  const bus = busOf(studio, sim);
  try {
    expect(await checkCentralUnit(bus, "smoke_configurator.transfer.error")).toBeUndefined();
    await work(bus);
  } finally {
    await bus.disconnect();
  }
}

test("each edge project, written to a central unit and read back, validates, saves and is the same", async ({
  studio,
  sim,
}) => {
  await withUnit(studio, sim, async (bus) => {
    for (const [edge, project] of edgeProjects()) {
      expect(getValidationError(project), edge).toBeUndefined();
      const script = scriptOf(project);
      expect(script, edge).toBeDefined();
      await throughTheUnit(bus, sim, project, script ?? "").catch((failure: unknown) => {
        throw new Error(`The edge project with ${edge} did not come back as written`, { cause: failure });
      });
    }
  });
});

test("each project with two names alike in what the unit holds, if it validates, comes back from the unit as written", async ({
  studio,
  sim,
}) => {
  await withUnit(studio, sim, async (bus) => {
    for (const [names, project] of heldAlikeCandidates()) {
      const script = getValidationError(project) === undefined ? scriptOf(project) : undefined;
      if (script !== undefined) {
        await throughTheUnit(bus, sim, project, script).catch((failure: unknown) => {
          throw new Error(`The project with ${names} alike validated and did not come back as written`, {
            cause: failure,
          });
        });
      }
    }
  });
});

test(`each of a sample of ${SAMPLED} projects that validate, drawn from seed ${RUNS.seed}, one crowded and one near the image's size limit among them, written to a central unit and read back, validates, saves and is the same`, async ({
  studio,
  sim,
}) => {
  await withUnit(studio, sim, async (bus) => {
    for (const [kind, projects, numRuns] of SAMPLES) {
      await fc
        .assert(
          fc.asyncProperty(projects, async (project) => {
            const script = scriptOf(project);
            if (script !== undefined) {
              await throughTheUnit(bus, sim, project, script);
            }
          }),
          { seed: RUNS.seed, numRuns },
        )
        .catch((failure: unknown) => {
          throw new Error(`A project ${kind}, drawn from seed ${RUNS.seed}, did not come back as written`, {
            cause: failure,
          });
        });
    }
  });
});
