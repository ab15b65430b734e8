import { mkdirSync, rmSync } from "node:fs";
import { expect, vi } from "vitest";
import { range } from "@/common/utils";
import type { Project } from "@/smoke-project/model";
import { damper, io, project, sampleProject, withoutIds } from "@/smoke-project/testing/projects";
import { eventually, type StudioWindow, test, xdotool } from "../support";
import {
  answer,
  choose,
  expectError,
  expectFocus,
  expectTitle,
  expectValue,
  field,
  LONG_TEST_MS,
  openWith,
  readProjectFile,
  retype,
  writeProjectFile,
} from "./configurator";

vi.setConfig({ testTimeout: LONG_TEST_MS });

test("a new project is led through its errors to a saved file", async ({ studio, sim, home }) => {
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  await window.click("New empty project");
  await expectTitle(window, "Unnamed project");
  await retype(window, "#PIN", "");
  await retype(window, "#Watchdog", "");
  await window.pressKeys("ctrl+s");
  await expectError(window, "#Name", "Project name missing");
  await window.screenshot("configurator-empty");
  await retype(window, "#Name", "Mill");
  await expectError(window, "#PIN", "PIN code for the central unit must be present");
  await retype(window, "#PIN", "12");
  await expectError(window, "#PIN", "PIN must be 4 digits");
  await retype(window, "#PIN", "0123");
  await expectError(window, "#Watchdog", "Watchdog timeout must exist");
  await retype(window, "#Watchdog", "5");
  await expectError(window, "#Watchdog", "Watchdog must be between 10-60s");
  await retype(window, "#Watchdog", "45");
  await expectError(window, "#add-button", "There are no modules in the list.");

  await choose(window, "#add-product", "VU:MOX");
  await expectFocus(window, "#qty-input");
  await window.page.keyboard.type("237\n");
  await window.waitForText("You have 236 modules left to add.");
  await retype(window, "#qty-input", "3\n");
  await window.page.click(await field(window, 1, "remove-button"));
  await expectFocus(window, await field(window, 1, "remove-button"));
  await window.waitForText("1 empty address");
  await window.click("Add 00:02");

  const alarmName = await field(window, 1, "name", 1);
  await retype(window, alarmName, " ");
  await expectValue(window, alarmName, "00:02 Alarm point");
  await window.page.waitForFunction(() => getSelection()?.toString() === "00:02 Alarm point");
  await retype(window, await field(window, 0, "name"), "Kitchen");
  await window.pressKeys("ctrl+z");
  await expectValue(window, await field(window, 0, "name"), "00:01 Damper 1");
  await window.pressKeys("ctrl+shift+z");
  await expectValue(window, await field(window, 0, "name"), "Kitchen");

  await window.page.click('aside [aria-haspopup="dialog"]');
  await window.click("Mon", "checkbox");
  await retype(window, "#function-test-time", "7:45");
  await window.page.keyboard.press("Backspace");
  await window.click("Fire cell #1", "checkbox");
  await answer(window, "Apply");
  await window.waitForText("Weekly schedule: 07:45.  Wed, Fri, Sun");
  await window.screenshot("configurator-function-test");
  await answer(window, "OK");

  await window.click("Save as");
  await window.answerFileDialog(home.path("mill.qxp"));
  await expectTitle(window, "Mill");
  expect(readProjectFile(home, "mill.qxp")).toMatchObject({
    settings: { projectName: "Mill", pin: "0123", watchdogTimeout: 45 },
    modules: [{ dampers: [{ name: "Kitchen" }] }, { alarm: { enabled: true } }, { address: { station: 3 } }],
    fireCells: [{ functionTestSettings: { selectedDays: ["wednesday", "friday", "sunday"] } }],
  });
});

test("what the file or the central unit could not hold is named before it is saved", async ({ studio, sim, home }) => {
  writeProjectFile(home, "plain.qxp", sampleProject());
  const foreign = home
    .read("plain.qxp")
    .replace('DamperFunctionTest.Weekdays="85"', 'DamperFunctionTest.Weekdays="129"')
    .replace(/(Name="Panel"[^>]*Action=")Fire Alarm Input"/, '$1Standby Input"');
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  // The page takes its shortcuts once it is up; a key pressed before then is lost.
  await window.page.waitForSelector('::-p-aria([name="Open project"][role="button"])');
  await window.drawn();
  await window.pressKeys("ctrl+o");
  await window.answerFileDialog(home.write("foreign.qxp", foreign));
  await window.waitForText("Fire cell(s) 1 had invalid function test settings");
  await window.screenshot("configurator-no-weekday");
  await answer(window, "Continue");
  await expectTitle(window, "Plant");

  // Each of these the field itself shows as wrong; validation has to stop them too.
  for (const pin of ["-123", "1e10", "12.5", "12345"]) {
    await retype(window, "#PIN", pin);
    await window.pressKeys("ctrl+s");
    await expectError(window, "#PIN", "PIN must be 4 digits");
  }
  await window.screenshot("configurator-long-pin");
  await retype(window, "#PIN", "0912");

  const panelAction = await field(window, 2, "action");
  await expectError(window, panelAction, "The central unit cannot carry out this function");
  await window.screenshot("configurator-unsupported-function");
  await choose(window, panelAction, "Fire Alarm Input");
  await window.pressKeys("ctrl+s");
  await expectTitle(window, "Plant");
  expect(withoutIds(readProjectFile(home, "foreign.qxp"))).toEqual(withoutIds(readProjectFile(home, "plain.qxp")));
});

test("what the central unit would hold otherwise, or a file would cut, is refused", async ({ studio, sim, home }) => {
  const window = await openWith(studio, home, sim, project([damper("00:01"), damper("00:02")]));
  for (const watchdog of ["0.5", "10.9"]) {
    await retype(window, "#Watchdog", watchdog);
    await window.pressKeys("ctrl+s");
    await expectError(window, "#Watchdog", "Watchdog must be between 10-60s");
  }
  await window.screenshot("configurator-fractional-watchdog");
  await retype(window, "#Watchdog", "45");

  const [first, second] = [await field(window, 0, "name"), await field(window, 1, "name")];
  await retype(window, first, "Zuluft-Kanal 01A");
  await retype(window, second, "Zuluft-Kanal 01B");
  await window.pressKeys("ctrl+s");
  await expectError(window, first, "The central unit holds only 15 characters of a name");
  await window.screenshot("configurator-names-alike-on-unit");

  // A pasted text is taken as a typed one, and the refusal shows in place of the error at the field, not over it.
  await window.page.$eval(first, (input) => (input as HTMLInputElement).select());
  await window.page.keyboard.sendCharacter("Zuluft{$SVE}Tak");
  await expectValue(window, first, "Zuluft-Kanal 01A");
  await eventually(async () =>
    expect(await window.page.$$eval('[role="tooltip"]', (tips) => tips.map((tip) => tip.textContent))).toEqual([
      expect.stringContaining('cannot hold "{$SVE}"'),
    ]),
  );
  await window.screenshot("configurator-pasted-section-marker");

  // The last key would complete the marker, and is not taken.
  await retype(window, second, "Zuluft{$SVE}");
  await expectValue(window, second, "Zuluft{$SVE");
  await expectError(window, second, 'cannot hold "{$SVE}"');
  await window.screenshot("configurator-section-marker");
  await retype(window, second, "Zuluft-Kanal 02");

  await window.click("Save as");
  await window.answerFileDialog(home.path("plant.qxp"));
  await expectTitle(window, "Plant");
  expect(readProjectFile(home, "plant.qxp")).toMatchObject({
    settings: { watchdogTimeout: 45 },
    modules: [{ dampers: [{ name: "Zuluft-Kanal 01A" }] }, { dampers: [{ name: "Zuluft-Kanal 02" }] }],
  });
});

function wiredProject(): Project {
  const dampers = range(2).map((index) =>
    damper(`00:0${index + 1}`, { alarm: { id: `alarm ${index}`, name: `Hall ${index}`, enabled: true } }),
  );
  return project([...dampers, io("00:10", "N45", { 0: ["Fire Alarm Output", "Fan", [1]] }), io("00:59", "N27")]);
}

async function scrollTable(window: StudioWindow, top: number): Promise<void> {
  await window.drawn();
  await window.page.$eval("[data-scrolls-fields]:not(aside)", (table, top) => table.scrollTo(0, top), top);
}

type Place = [row: number, suffix: string, index?: number];

const TABLE_ERRORS: [edited: Place, text: string, blamed: Place, error: string][] = [
  [[1, "fire-cells"], "", [1, "fire-cells"], "no connection to any fire cell"],
  [[2, "name"], "", [2, "name"], "I/O connection name missing"],
  [[2, "fire-cells"], "1,7", [2, "fire-cells"], "Fire cell 7 is not used"],
  [[2, "fire-cells"], "", [2, "fire-cells"], "Choose what fire cells"],
  [[0, "station"], "77\n", [0, "address"], "VUMO address is invalid"],
  [[1, "station"], "1\n", [0, "address"], "This VUMO address is already used"],
  [[1, "name"], "00:01 Damper 1", [0, "name"], "Damper name must be unique"],
  [[0, "name", 1], "Hall 1", [1, "name", 1], "Alarm name must be unique"],
  [[2, "name", 1], "Fan", [2, "name", 1], "I/O connection name must be unique"],
  [[2, "group"], "61\n", [2, "address"], "only supports VUMO addresses starting with 00"],
];

test("each error in the table leads to its field, though filtered out or far away", async ({ studio, sim, home }) => {
  const window = await openWith(studio, home, sim, wiredProject());
  for (const [edited, text, blamed, error] of TABLE_ERRORS) {
    const expected = await field(window, ...blamed);
    await retype(window, await field(window, ...edited), text);
    await window.click("I/O");
    await scrollTable(window, 2000);
    await window.click("Save");
    await expectError(window, expected, error);
    await window.click("Undo");
    await window.page.waitForSelector('[class*="errorOutline"]', { hidden: true });
    await scrollTable(window, 0);
  }
});

/** What every field of the side panel and the table shows. */
function fieldValues({ page }: StudioWindow): Promise<string[]> {
  return page.$$eval('main :is(input, textarea, [role="combobox"])', (fields) =>
    (fields as HTMLInputElement[]).map(({ value, checked, textContent }) => `${value} ${checked} ${textContent}`),
  );
}

test("every kind of edit is one step to undo and redo", async ({ studio, sim, home }) => {
  const window = await openWith(studio, home, sim, project([damper("00:02"), io("00:03", "LG1")]));
  const type = async (place: Place, text: string) => retype(window, await field(window, ...place), text);
  const click = async (place: Place) => window.page.click(await field(window, ...place));
  const pick = async (place: Place, option: string) => choose(window, await field(window, ...place), option);
  const edits = [
    () => pick([0, "product"], "VU:BIX"),
    () => type([0, "name"], "Kitchen"),
    () => click([0, "enabled", 1]),
    () => click([0, "enabled", 2]),
    () => type([0, "name", 2], "Hall"),
    () => type([0, "fire-cells"], "1-3"),
    () => type([0, "description"], "Above the ceiling of the kitchen, behind the hatch"),
    () => pick([1, "action"], "Fire Alarm Input"),
    () => type([1, "name"], "Panel"),
    () => type([1, "fire-cells"], "2"),
    () => type([1, "station"], "9\n"),
    () => retype(window, "#Name", "Mill"),
    () => retype(window, "#Watchdog", "10"),
    () => retype(window, "#PIN", "4321"),
    () => choose(window, "#Language", "English"),
    () => window.click("Night mode", "checkbox"),
    () => window.click("Add 00:01"),
    () => click([0, "remove-button"]),
  ];
  // A change has settled when its field has been drawn and focused, which takes some frames.
  const settled = async () => {
    for (const _ of range(6)) {
      await window.page.evaluate(() => new Promise(requestAnimationFrame));
    }
    return fieldValues(window);
  };
  const expectValues = (values: string[]) => eventually(async () => expect(await fieldValues(window)).toEqual(values));

  await field(window, 1, "action");
  for (const edit of edits) {
    const before = await settled();
    await edit();
    const after = await settled();
    expect(after, String(edit)).not.toEqual(before);
    await window.pressKeys("ctrl+z");
    await expectValues(before);
    await window.pressKeys("ctrl+shift+z");
    await expectValues(after);
  }

  await window.page.click('aside [aria-haspopup="dialog"]');
  await window.click("Use modbus/digital input only", "radio");
  await window.click("Fire cell #2", "checkbox");
  await answer(window, "Apply");
  await window.waitForText("Modbus/digital input");
  await window.pressKeys("ctrl+z");
  await eventually(async () => expect(await window.text()).not.toContain("Modbus/digital input"));
  await window.pressKeys("ctrl+shift+z");
  await window.waitForText("Modbus/digital input");
});

test("unsaved changes are guarded, and a failed save is shown", async ({ studio, sim, home }) => {
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  await window.click("Open project");
  await window.answerFileDialog(home.write("cut.qxp", "<VUMO><Comp"));
  await window.waitForText("Cannot find any project in configuration");
  await answer(window, "Cancel");
  await window.pressKeys("ctrl+o");
  await window.answerFileDialog(writeProjectFile(home, "site/plant.qxp", sampleProject()));
  await expectTitle(window, "Plant");
  await window.screenshot("configurator-sample");

  await retype(window, "#Name", "Mill");
  await window.pressKeys("ctrl+s");
  await expectTitle(window, "Mill");
  await window.page.keyboard.type("s");
  await expectTitle(window, "Mills ●");
  await window.requestClose();
  await window.answerMessage("cancel");

  // Unlike a file without write permission, this stops root too.
  rmSync(home.path("site"), { recursive: true });
  home.write("site", "");
  await window.pressKeys("ctrl+s");
  await window.dialog();
  await window.screenshot("configurator-save-failure");
  await window.answerMessage("yes");
  await expectTitle(window, "Mills ●");

  rmSync(home.path("site"));
  mkdirSync(home.path("site"));
  await window.requestClose();
  await window.answerMessage("yes");
  await window.closed();
  expect(readProjectFile(home, "site/plant.qxp").settings.projectName).toBe("Mills");
});

test("a file with an inverted fire input opens only after a warning", async ({ studio, sim, home }) => {
  writeProjectFile(home, "plain.qxp", sampleProject());
  const inverted = home.read("plain.qxp").replace('Name="Sprinkler"', '$& Inverted="Yes"');
  const window = await studio.open("smoke-configurator", home.write("inverted.qxp", inverted), "--net", sim.net);
  await window.waitForText("Configuration contains I/O logic.");
  expect(await window.page.$("#Name")).toBeNull();
  await answer(window, "Continue");
  await expectTitle(window, "Plant ●");
});

test("a narrow window in Swedish holds its panel open for a missing name", async ({ startStudio, sim, home }) => {
  const window = await openWith(await startStudio({ locale: "sv_SE" }), home, sim, sampleProject());
  await xdotool("windowsize", window.id, 1024, 760);
  await window.page.waitForFunction(() => innerWidth === 1024);
  await window.screenshot("configurator-swedish");
  await retype(window, "#Name", "");
  await xdotool("windowsize", window.id, 1000, 760);
  await window.page.waitForSelector("aside[inert]");
  await window.click("Spara");
  await expectError(window, "#Name", "Projektnamn saknas");
  await window.screenshot("configurator-narrow");
  expect(await window.page.$('[aria-label="Dölj meny"]:disabled')).not.toBeNull();

  await retype(window, "#Name", "Kvarnen");
  await expectValue(window, "#Name", "Kvarnen");
  await window.page.mouse.click(700, 500);
  await window.page.waitForSelector("aside[inert]");
  await window.click("Ångra");
  await window.page.waitForSelector("aside:not([inert])");
});
