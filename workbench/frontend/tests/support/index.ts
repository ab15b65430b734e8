// The rig for tests of real windows. A test names what it needs, and gets each new and removed afterwards:
//
//     test("shows the event log", async ({ studio, sim }) => {
//       const window = await studio.open("log", "--net", sim.net, "--vumo-addr", "00:01");
//       await sim.control("smoke 00:01");
//       await window.waitForText("Smoke");
//     });
//
// Build the target vumo_window_test_programs, then, in workbench/frontend:
//
//     ../../scripts/with-display ../../scripts/npm run test:windows -- tests/shell

import { test as base } from "vitest";
import { Home } from "./Home";
import { Simulator } from "./Simulator";
import { Studio, type StudioOptions } from "./Studio";

// For the scenarios of tests/system, which lie outside this package and cannot name its packages themselves.
export { default as fc } from "fast-check";
export { expect, vi } from "vitest";
export { chooseInConnectionDialog } from "./connectionDialog";
export { xdotool } from "./display";
export { BUILD_FOLDER, eventually, lineReader, programPath, run } from "./programs";
export type { StudioWindow } from "./StudioWindow";
export { serveTestPages, type TestPages } from "./testPages";
export type { Simulator, Studio };
export { Home };

type Rig = {
  home: Home;
  /** For a second start in the same home, or other options. One workbench runs at a time: stop the one before. */
  startStudio: (options?: StudioOptions) => Promise<Studio>;
  /** For another scenario: `startSim("factory-new")`. */
  startSim: (...args: string[]) => Promise<Simulator>;
  studio: Studio;
  /** The demo building. */
  sim: Simulator;
};

/**
 * What failed to stop in each home. Vitest skips the cleanups that remain once one throws, so a workbench that
 * crashed would leave the simulator running; the home, which is cleaned up last, reports it instead.
 */
const failedStops = new WeakMap<Home, unknown[]>();

/** Offers `start`, and afterwards stops all that it has started, even when one of them fails to stop. */
async function stoppingAfterwards<Args extends unknown[], Started extends { stop(): Promise<void> }>(
  home: Home,
  start: (...args: Args) => Promise<Started>,
  use: (start: (...args: Args) => Promise<Started>) => Promise<void>,
): Promise<void> {
  const started: Started[] = [];
  await use(async (...args) => {
    const program = await start(...args);
    started.push(program);
    return program;
  });
  for (const stopped of await Promise.allSettled(started.map((program) => program.stop()))) {
    if (stopped.status === "rejected") {
      failedStops.get(home)?.push(stopped.reason);
    }
  }
}

export const test = base.extend<Rig>({
  // biome-ignore lint/correctness/noEmptyPattern: Vitest reads a fixture's needs from this pattern
  home: async ({}, use) => {
    const home = new Home();
    const failures: unknown[] = [];
    failedStops.set(home, failures);
    await use(home);
    await home.remove();
    if (failures.length > 0) {
      throw failures.length === 1 ? failures[0] : new AggregateError(failures, "Several programs failed to stop");
    }
  },
  startStudio: ({ home }, use) =>
    stoppingAfterwards(home, (options?: StudioOptions) => Studio.start(home, options), use),
  startSim: ({ home }, use) => stoppingAfterwards(home, (...args: string[]) => Simulator.start(home, ...args), use),
  studio: async ({ startStudio }, use) => use(await startStudio()),
  sim: async ({ startSim }, use) => use(await startSim()),
});
