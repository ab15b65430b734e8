// The workbench killed while the smoke configurator saves a project leaves the file whole: the old version or the
// new one, which the configurator opens again without a note.

import { mkdirSync, watch } from "node:fs";
import { largestProject, withoutIds } from "@/smoke-project/testing/projects";
import {
  expectTitle,
  LONG_TEST_MS,
  openWith,
  readProjectFile,
  retype,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, test, vi } from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/**
 * Resolves once so many changes have been made in the folder, whichever files they touch, or once the file has been
 * replaced, which ends a save that made fewer.
 */
function changes(folder: string, count: number, file: string): Promise<void> {
  return new Promise((done) => {
    let seen = 0;
    const watcher = watch(folder, (_, name) => {
      if (++seen >= count || name === file) {
        watcher.close();
        done();
      }
    });
  });
}

test("a save cut short by killing the workbench leaves the old file or the new one", async ({
  startStudio,
  sim,
  home,
}) => {
  const project = largestProject();
  const outcomes = new Set<string>();
  mkdirSync(home.path("projects"));
  // The kill follows a different number of changes in the folder each round: as the draft appears, as it is written,
  // and as it replaces the file. Where it falls also depends on how soon the watcher hears of a change.
  for (const [round, count] of [1, 1, 2, 2, 3, 4].entries()) {
    const studio = await startStudio();
    const window = await openWith(studio, home, sim, project);
    const file = `${round}.qxp`;
    const name = `projects/${file}`;
    await window.click("Save as");
    await window.answerFileDialog(home.path(name));
    await expectTitle(window, project.settings.projectName);
    const old = home.read(name);
    const renamed = readProjectFile(home, name);
    renamed.settings.projectName = "Renamed";

    await retype(window, "#Name", "Renamed");
    await expectTitle(window, "Renamed ●");
    const killed = changes(home.path("projects"), count, file).then(() => studio.kill());
    await window.pressKeys("ctrl+s");
    await killed;

    const saved = home.read(name);
    if (saved !== old) {
      expect(withoutIds(readProjectFile(home, name))).toEqual(withoutIds(renamed));
    }
    outcomes.add(saved === old ? "old" : "new");
  }
  expect([...outcomes].sort()).toEqual(["new", "old"]);
});
