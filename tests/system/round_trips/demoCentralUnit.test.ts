import {
  answer,
  expectTitle,
  LONG_TEST_MS,
  readProjectFile,
  waitForTransfer,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, test, vi } from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

test("the demo building's central unit reads into the configurator as a project that saves as it is", async ({
  studio,
  sim,
  home,
}) => {
  const window = await studio.open("smoke-configurator", "--net", sim.net, "--extract");
  await waitForTransfer(window, "Read project: Harbour House");
  await answer(window, "Continue");
  // A project with errors is not saved: the first of them is shown instead.
  await window.click("Save");
  await window.answerFileDialog(home.path("harbour.qxp"));
  await expectTitle(window, "Harbour House");
  await window.screenshot("demo-read");

  const { modules } = readProjectFile(home, "harbour.qxp");
  const names = modules.flatMap((module) => ("dampers" in module ? module.dampers.map(({ name }) => name) : []));
  expect(names).toContain("00:02 Damper 2");
  expect(new Set(names).size).toBe(names.length);
});
