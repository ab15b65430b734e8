import { compileSmokeConfig, convertConfigToProject, type ParameterList, parseConfig } from "@/smoke-project/image";
import { t } from "@/smoke-project/testing/projects";
import {
  answer,
  expectTitle,
  LONG_TEST_MS,
  readProjectFile,
  waitForTransfer,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, test, vi } from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/** The central unit's settings and image lie below this parameter. */
const IMAGE_END = 0x40e0;

test("the demo building's central unit holds the image that the configurator compiles from what it reads", async ({
  sim,
}) => {
  const words = await sim.control(`read central eeprom 0 ${IMAGE_END}`);
  const eeprom = words.split(/\s+/).map((word) => Number.parseInt(word, 16));
  const stored = parseConfig(eeprom);
  const compiled = compileSmokeConfig(convertConfigToProject(stored, t));

  // First the records and lists, which say what is out of place; then every word, pool and checksum included.
  expect(parseConfig(compiled)).toEqual(stored);
  const storedWords: ParameterList = compiled.map((word, param) => (word === undefined ? undefined : eeprom[param]));
  expect(compiled).toEqual(storedWords);
});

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
