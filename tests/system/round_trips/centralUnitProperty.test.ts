import i18n from "@/i18n";
import {
  checkCentralUnit,
  compileScript,
  readUnitProject,
  uploadScript,
} from "@/smoke-configurator/actions/centralUnit";
import { getValidationError, type Project } from "@/smoke-project/model";
import { asHeldByUnit, RUNS, validProjects } from "@/smoke-project/testing/generatedProjects";
import { largestProject, withoutIds } from "@/smoke-project/testing/projects";
import { VumoBusConnection, VumoServerConnection } from "@/vumo/client";
import {
  expectEepromToHold,
  LONG_TEST_MS,
  projectFileText,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, fc, type Simulator, type Studio, test, vi } from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/**
 * Each run writes a whole image through the bus, so only a few of the generated projects go through the unit; the
 * pages' own property reads many more back from their images alone. UNIT_RUNS tries more.
 */
const UNIT_RUNS = { seed: RUNS.seed, numRuns: Number(process.env.UNIT_RUNS ?? 8) };

/** Writes and reads as the configurator's Write and Read do, without their window. */
async function throughTheUnit(bus: VumoBusConnection, sim: Simulator, project: Project): Promise<void> {
  let script: string;
  try {
    script = compileScript(project);
  } catch (failure) {
    // The window refuses a project too large for the unit before it writes anything.
    expect(String(failure)).toContain("The configuration is too large!");
    return;
  }
  expect(await uploadScript(bus, script, () => {})).toBe("completed");
  await expectEepromToHold(sim, project);

  const notes: string[] = [];
  const { project: read } = await readUnitProject(bus, (note) => notes.push(note));
  expect(notes).toEqual([]);
  expect(getValidationError(read)).toBeUndefined();
  expect(() => projectFileText(read)).not.toThrow();
  expect(withoutIds(read)).toEqual(asHeldByUnit(project, i18n.t));
}

function busOf(studio: Studio, sim: Simulator): VumoBusConnection {
  const server = new VumoServerConnection(studio.serverAddress, studio.authToken);
  return new VumoBusConnection(server, { type: "net", socketAddr: sim.net });
}

test("every project that validates, written to a central unit and read back, validates, saves and is the same", async ({
  studio,
  sim,
}) => {
  const bus = busOf(studio, sim);
  try {
    expect(await checkCentralUnit(bus, "smoke_configurator.transfer.error")).toBeUndefined();
    await fc.assert(
      fc.asyncProperty(validProjects, (project) => throughTheUnit(bus, sim, project)),
      // The largest image that the unit holds goes through every time.
      { ...UNIT_RUNS, examples: [[largestProject()]] },
    );
  } finally {
    await bus.disconnect();
  }
});
