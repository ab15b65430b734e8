import { expect } from "vitest";
import { eventually, test } from "../support";
import { cellsOf, expectWords, openConnected, unitOf } from "./pages";

/** Sets parameters from 0x400 on to 0x1234. */
function script(length: number): string {
  return Array.from({ length }, (_, index) => `P0${(0x400 + index).toString(16)} 1234\n`).join("");
}

test("the window stays open while it writes, and closes afterwards", async ({ studio, sim, home }) => {
  const window = await studio.open("cfg", home.write("long.cfg", script(400)), ...unitOf(sim, "00:01"));
  await window.waitForText("Estimated time: 41 seconds");
  await window.screenshot("uploader-confirm");
  await sim.control("delay 200");
  await window.click("Continue");
  await window.page.waitForSelector('[role="progressbar"]:not([aria-valuenow="0"])');
  await window.requestClose();
  await window.screenshot("uploader-writing");
  await sim.control("mend");
  await window.waitForText("Writing has completed successfully.");
  await window.screenshot("uploader-completed");
  await expectWords(sim, "00:01 eeprom 1423", "1234");
  await window.requestClose();
  await window.closed();
});

test("a script that the server refuses is a failure that tells what is wrong with it", async ({
  studio,
  sim,
  home,
}) => {
  const window = await studio.open("cfg", home.write("bad.cfg", "Pxyz nonsense"), ...unitOf(sim, "00:01"));
  await window.click("Continue");
  await window.waitForText("The file cannot be read: Failed to parse parameter position: Pxyz");
  await window.screenshot("uploader-refused");
});

test("the first silent module ends a run, and a retry starts from the top", async ({ studio, sim, home }) => {
  await sim.control("silent 00:02");
  const window = await openConnected(studio, sim, "CFG Uploader");
  await window.page.locator("#upload-address-group").fill("0");
  for (const station of ["1", "2", "3"]) {
    await window.page.click("#upload-address-station", { count: 3 });
    await window.page.keyboard.type(`${station}\n`);
    await window.click("Add module");
  }
  await window.click("Choose CFG-file to write...");
  await window.answerFileDialog(home.write("short.cfg", script(1)));
  await window.click("Continue");
  await eventually(async () =>
    expect((await cellsOf(window, "li")).slice(-3)).toEqual([
      ["00:01", "Done"],
      ["00:02", "Silent"],
      ["00:03", "…"],
    ]),
  );
  await window.screenshot("uploader-failed");
  expect(await sim.control("read 00:03 eeprom 1024")).not.toBe("1234");

  // The retry asks each module once, and the silence read before it is not given to it.
  await sim.control("mend");
  await sim.control("write 00:01 eeprom 1024 0");
  await sim.outlastServerCache();
  await window.click("Retry");
  await window.waitForText("Writing has completed successfully.");
  for (const address of ["00:01", "00:02", "00:03"]) {
    await expectWords(sim, `${address} eeprom 1024`, "1234");
  }
});

test("over a serial adapter that is gone, the failure names the adapter, as the log viewer does", async ({
  studio,
  sim,
  home,
}) => {
  const serialUnit = ["--serial", sim.serialLink, "--vumo-addr", "00:06"];
  const window = await studio.open("cfg", home.write("short.cfg", script(1)), ...serialUnit);
  await window.waitForText("Estimated time");
  await sim.control("adapter unplug");
  await window.click("Continue");
  await window.waitForText('Writing has been stopped due to a problem: "Serial adapter unreachable"');
  expect(await window.text()).not.toContain("Central unit");
  await window.screenshot("uploader-adapter-gone");

  const log = await studio.open("log", ...serialUnit);
  await log.waitForText("Serial adapter unreachable");
  expect(await sim.control("read 00:06 eeprom 1024")).not.toBe("1234");

  // The refresh reads once, and the failure read before it is not given to it.
  await sim.control("adapter plug");
  await sim.outlastServerCache();
  await log.click("Refresh log");
  await eventually(async () => expect(await log.text()).toMatch(/Done\.|Reading\.\.\./));
});
