import { expect, vi } from "vitest";
import { compileSmokeConfig } from "@/smoke-project/image";
import { largestProject, sampleProject, withoutIds } from "@/smoke-project/testing/projects";
import { type StudioWindow, test } from "../support";
import {
  answer,
  choose,
  expectEepromToHold,
  expectError,
  expectFocus,
  expectTitle,
  expectValue,
  field,
  LONG_TEST_MS,
  openWith,
  readProjectFile,
  retype,
  waitForTransfer,
  writeProjectFile,
} from "./configurator";

vi.setConfig({ testTimeout: LONG_TEST_MS });

async function write(window: StudioWindow): Promise<void> {
  await window.click("Write to VU:KORVEN");
  await answer(window, "Continue");
}

test("a scanned bus is written, and read back as the same project", async ({ studio, startSim, home }) => {
  const sim = await startSim("addressed");
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  await window.waitForText("Open Existing");
  await window.screenshot("configurator-start");
  await window.click("Scan VUMO bus");
  await answer(window, "Continue");
  await window.waitForText("Scanning done");
  await window.screenshot("configurator-scanned");
  await answer(window, "Create new project");
  await expectTitle(window, "Unnamed project ●");

  await retype(window, "#Name", "Mill");
  await retype(window, await field(window, 1, "fire-cells"), "2-3");
  await choose(window, await field(window, 6, "action"), "Fire Alarm Input");
  await expectFocus(window, await field(window, 6, "name"));
  await retype(window, await field(window, 6, "fire-cells"), "1,3");
  await window.click("Save");
  await window.answerFileDialog(home.path("scanned.qxp"));
  await expectTitle(window, "Mill");
  const scanned = readProjectFile(home, "scanned.qxp");
  expect(scanned.modules).toHaveLength(12);

  await window.click("Write to VU:KORVEN");
  await window.click("3 I/O modules");
  await window.screenshot("configurator-confirm");
  expect(await window.page.$('[role="dialog"] button:disabled')).not.toBeNull();
  await window.click("Continue with current configuration", "checkbox");
  await answer(window, "Continue");
  await waitForTransfer(window, "Writing has completed successfully.");
  await window.screenshot("configurator-written");
  await expectEepromToHold(sim, scanned);
  await answer(window, "Close");

  await window.page.click('[aria-haspopup="menu"]');
  await window.click("Scan VUMO bus", "menuitem");
  await window.waitForText("A configuration already exists");
  await window.screenshot("configurator-exists");
  await answer(window, "Read from VU:KORVEN");
  await waitForTransfer(window, "Read project: Mill");
  expect(await window.text()).not.toContain("could not be read");
  await answer(window, "Continue");
  await window.click("Save");
  await window.answerFileDialog(home.path("read.qxp"));
  await expectTitle(window, "Mill");
  expect(compileSmokeConfig(readProjectFile(home, "read.qxp"))).toEqual(compileSmokeConfig(scanned));
});

test("a scan that finds no supported module ends, and lists what it found", async ({ studio, startSim, home }) => {
  const sim = await startSim(home.write("bus.json", '{"modules": [{"address": "00:01", "type": "QX3", "count": 2}]}'));
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  await window.click("Scan VUMO bus");
  await answer(window, "Continue");
  await window.waitForText("Nothing found");
  await window.waitForText("QX3-1_004");
});

test("a scan lists the addresses that it could not read, which its project lacks", async ({ studio, startSim }) => {
  const sim = await startSim("addressed");
  await sim.control("double 00:03 on");
  const window = await studio.open("smoke-configurator", "--net", sim.net);
  await window.click("Scan VUMO bus");
  await answer(window, "Continue");
  await window.waitForText("Scanning done");
  await window.waitForText("Addresses that could not be read");
  await window.waitForText("Bus error / double addressing");
  expect(await window.text()).toMatch(/00:03\s+Bus error \/ double addressing/);
  await window.screenshot("configurator-scanned-unread");
});

test("a silent central unit stops a scan, a read and a write before they begin", async ({ studio, sim, home }) => {
  const window = await openWith(studio, home, sim, sampleProject());
  // Each of them asks the central unit once, which the window has read before.
  await sim.control("silent central");
  await sim.outlastServerCache();
  await window.click("Write to VU:KORVEN");
  await window.waitForText("Wasn't able to write to central unit");
  await answer(window, "Cancel");
  await window.click("Read from VU:KORVEN");
  await window.answerMessage("no");
  await window.waitForText("Wasn't able to read from central unit");
  await answer(window, "Cancel");

  await window.page.click('[aria-haspopup="menu"]');
  await window.click("Scan VUMO bus", "menuitem");
  await window.answerMessage("no");
  await window.waitForText("Failed to connect");
  await sim.control("mend");
  await sim.outlastServerCache();
  await answer(window, "Try again");
  await window.waitForText("A configuration already exists");
  expect(await sim.control("writes")).toBe("");
});

test("over a serial port, writing only asks for another connection", async ({ studio, sim, home }) => {
  const file = writeProjectFile(home, "given.qxp", sampleProject());
  const window = await studio.open("smoke-configurator", file, "--serial", sim.serial);
  // A bare bus has no unit to ask, and the indicator says that nothing has been asked, rather than that it connects.
  await window.waitForText("Nothing asked");
  expect(await window.text()).not.toContain("Connecting");
  await window.click("Write to VU:KORVEN");
  await window.page.waitForSelector('[role="dialog"] #connection-type');
  expect(await sim.control("writes")).toBe("");
});

test("a write that does not take fails, and succeeds when tried again", async ({ studio, sim, home }) => {
  const window = await openWith(studio, home, sim, sampleProject());
  await sim.control("misstore central eeprom 0x130");
  await write(window);
  await waitForTransfer(window, "Writing stopped due to a problem: Invalid value");
  await window.screenshot("configurator-write-failure");

  await sim.control("mend");
  await sim.control("silent-from central 40");
  await answer(window, "Try again");
  await window.page.waitForFunction(() => /problem: (?!Invalid value)/.test(document.body.textContent ?? ""));

  // The silence that the last try read is not given to this one.
  await sim.control("mend");
  await sim.outlastServerCache();
  await answer(window, "Try again");
  await waitForTransfer(window, "Writing has completed successfully.");
  await expectEepromToHold(sim, sampleProject());

  const extracting = await studio.open("smoke-configurator", "--net", sim.net, "--extract");
  await waitForTransfer(extracting, "Read project: Plant");
  await extracting.screenshot("configurator-read");
  await answer(extracting, "Continue");
  await extracting.click("Save");
  await extracting.answerFileDialog(home.path("read.qxp"));
  await expectTitle(extracting, "Plant");
  expect(withoutIds(readProjectFile(home, "read.qxp"))).toEqual(withoutIds(readProjectFile(home, "given.qxp")));
});

test("a watchdog that the unit did not take as triggered fails the write, and names its word", async ({
  studio,
  sim,
  home,
}) => {
  const window = await openWith(studio, home, sim, sampleProject());
  // The first write of the word is the project's own; the second, the last of all, triggers the unit to hand it on.
  await sim.control("misstore-from central eeprom 66 2");
  await write(window);
  await waitForTransfer(window, "Writing stopped due to a problem: Invalid value");
  await window.waitForText("These hold another value than the one written: EEPROM $0042");
  await window.screenshot("configurator-trigger-misstored");
  const held = Number.parseInt(await sim.control("read central eeprom 66"), 16);
  expect(held & 0x7fff).not.toBe(compileSmokeConfig(sampleProject())[66]);
});

test("the largest project is written in a window that cannot be closed; one record more is refused", async ({
  studio,
  sim,
  home,
}) => {
  const window = await openWith(studio, home, sim, largestProject());
  const closeButton = 'header [aria-label="Close"]';
  await write(window);
  await window.page.waitForSelector(closeButton, { hidden: true });
  await waitForTransfer(window, "Writing has completed successfully.");
  await window.page.waitForSelector(closeButton);
  await expectEepromToHold(sim, readProjectFile(home, "given.qxp"));
  await answer(window, "Close");

  await choose(window, "#add-product", "VU:MOX");
  await expectFocus(window, "#qty-input");
  await window.page.keyboard.press("Enter");
  await window.waitForText("Configurator allows maximum 236 modules.");

  await retype(window, await field(window, 0, "fire-cells"), "1-3");
  await window.click("Write to VU:KORVEN");
  await window.waitForText("Size: 16384 (32 over limit)");
});

test("what a foreign image loses has to be accepted, and its modules' models picked", async ({ studio, sim }) => {
  const header = "CFDA 0101 0000 0220 0000 1234 0000 0000 4F6C 6400 0000 0000 0000 0000 0000 0000";
  const fireCell = "FE01 000C 0000 0055 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000";
  const damper = `DA01 0001 0001${" 0000".repeat(29)}`;
  const fireInput = "F101 0000 0014 0009 0001 0000 0000 0000 496E 0000 0000 0000 0000 0000 0000 0000";
  const words = `${header} ${damper} ${fireCell} ${fireInput} 0000`.replace(/\w+/g, "0x$&");
  await sim.control(`write central eeprom 0x100 ${words}`);

  const window = await studio.open("smoke-configurator", "--net", sim.net, "--extract");
  await waitForTransfer(window, "Could not determine the module type of the module at 00:20");
  await window.screenshot("configurator-read-notes");
  expect(await window.page.$('[role="dialog"] button:disabled')).not.toBeNull();
  await window.click("Continue without these items", "checkbox");
  await answer(window, "Continue");
  await window.click("Write to VU:KORVEN");
  const product = await field(window, 1, "product");
  await expectError(window, product, "Module type needs to be configured");
  await choose(window, product, "VU:SAVIO");
  await window.waitForText("I/O (1/ 4)");
});

test("a PIN with letters is read from the unit as it is, and has to be typed again", async ({ studio, sim, home }) => {
  const header = "CFDA 0101 0000 0220 0000 12AB 0000 0000 4F6C 6400 0000 0000 0000 0000 0000 0000";
  const fireCell = "FE01 000C 0000 0055 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000";
  const damper = `DA01 0001 0001${" 0000".repeat(29)}`;
  await sim.control(`write central eeprom 0x100 ${`${header} ${damper} ${fireCell} 0000`.replace(/\w+/g, "0x$&")}`);
  const window = await studio.open("smoke-configurator", "--net", sim.net, "--extract");
  await waitForTransfer(window, "Read project: Old");
  await answer(window, "Continue");
  await expectValue(window, "#PIN", "12ab");
  await window.click("Save as");
  await expectError(window, "#PIN", "PIN must be 4 digits");
  await window.screenshot("configurator-unit-pin");

  await retype(window, "#PIN", "1234");
  await window.click("Save as");
  await window.answerFileDialog(home.path("old.qxp"));
  await expectTitle(window, "Old");
  expect(readProjectFile(home, "old.qxp").settings.pin).toBe("1234");
});

test("another type of central unit is neither written nor read", async ({ studio, startSim, home }) => {
  const sim = await startSim(home.write("gateway.json", '{"central": {"type": "KV3"}}'));
  const window = await openWith(studio, home, sim, sampleProject());
  await window.click("Write to VU:KORVEN");
  await window.waitForText("You can only write the project to a VU:KORVEN central unit.");
  await answer(window, "Cancel");
  await window.click("Read from VU:KORVEN");
  await window.answerMessage("no");
  await window.waitForText("You can only read from a VU:KORVEN central unit.");
  expect(await sim.control("writes")).toBe("");
});
