import { compileSmokeConfig } from "@/smoke-project/image";
import { sampleProject } from "@/smoke-project/testing/projects";
import {
  expectTitle,
  LONG_TEST_MS,
  openWith,
  readProjectFile,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, programPath, run, test, vi } from "../../../workbench/frontend/tests/support";
import { wiringOf, wiringOfScript } from "./wiring";

vi.setConfig({ testTimeout: LONG_TEST_MS });

test("a project goes from the configurator through the editor and back with the same wiring", async ({
  studio,
  sim,
  home,
}) => {
  const project = sampleProject();
  const [first] = project.fireCells;
  if (first === undefined) {
    throw new Error("the sample project has no fire cell");
  }
  first.functionTestSettings = {
    option: "weekly_schedule",
    selectedDays: ["monday", "thursday"],
    selectedTime: "08:30",
  };
  const wiring = wiringOf(compileSmokeConfig(project));
  // The watchdog's seconds are the low byte of the first settings word.
  expect((wiring.settings[0] ?? 0) & 0xff).toBe(45);
  expect([wiring.dampers.length, wiring.links.length]).toEqual([3, 8]);
  expect(wiring.schedules).toContainEqual(expect.stringContaining('"fireCell":1,"hour":8,"min":30'));

  const configurator = await openWith(studio, home, sim, project);
  await configurator.click("Save as");
  await configurator.answerFileDialog(home.path("plant.qxp"));
  await expectTitle(configurator, "Plant");

  // It fails unless the project opens without an error and passes its check.
  await run(programPath("vumo-editor-check"), [home.path("plant.qxp"), home.path("edited.qxp")], {
    ...home.env,
    LC_ALL: "C.UTF-8",
  });
  expect(wiringOfScript(home.read("plant.cfg"))).toEqual(wiring);

  // The configurator's own reader, which the window uses, has nothing to note on the editor's file.
  readProjectFile(home, "edited.qxp");
  const reopened = await studio.open("smoke-configurator", home.path("edited.qxp"), "--net", sim.net);
  await reopened.page.waitForSelector("#Name");
  await reopened.click("Save as");
  await reopened.answerFileDialog(home.path("back.qxp"));
  await expectTitle(reopened, "Plant");
  await reopened.screenshot("round-trip-reopened");
  expect(wiringOf(compileSmokeConfig(readProjectFile(home, "back.qxp")))).toEqual(wiring);
});
