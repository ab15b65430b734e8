import { expect, vi } from "vitest";
import { logicTypeCode } from "@/smoke-project/image";
import { eventually, type StudioWindow, test } from "../support";
import { LONG_TEST_MS, retype, waitForTransfer } from "./configurator";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/** An image with one logic item of every kind. */
const WITH_LOGIC = `
  P0042 001E 0000 0000 0001 0005
  P0100 CFDA 0101 0000 0000 0220 1234 0000 0000 4C6F 6769 6300 0000 0000 0000 0000 0000
  0101 8006 0000
    1414 8006 001A
      1515 0014 0000 0004 0001 003D 0005 0020 0080 0002
    0606 800E 002A 0000 0002 0008 0000
      0A0A 000E 000E 0013 0001 8000 0001
      0D0D 000E 0000 0000 0001 FFFF 0000
    0707 800E 001E 0000 0002 0010 0000
      0202 0008 0008 0000
      0303 0008 0000 0000
    0808 800E 001A 0000 0002 00FF 0000
      0404 0006 0006
      0505 0006 0000
    0909 000C 000C 0000 0002 FF00
    0B0B 000E 000E 0000 0002 0001 0000
    0E0E 000E 000E 0000 0002 FFFF 0000
    1E1E 8006 0000
      1F1F 0014 0000 0000 0002 0000 0015 0008 0080 0001`;

async function parse(window: StudioWindow, expected: string): Promise<void> {
  await window.click("Parse config");
  await waitForTransfer(window, expected);
}

test("the reader page shows the example, a file and a live unit", async ({ studio, sim, home }) => {
  const window = await studio.open("dev");
  await window.click("Config Reader", "link");
  await parse(window, "Smoke Control");
  await window.click("VR2 config table");
  await window.waitForText("Fire Cell 1\texercise\t1\t12:00\tM-W-F-S");
  await window.screenshot("reader-example");

  await window.page.click("#cfg-file");
  await window.answerFileDialog(home.write("logic.cfg", WITH_LOGIC));
  await window.waitForText("logic.cfg");
  await parse(window, "$1234");
  await window.click("Logic table");
  await window.click("Logic code");
  await window.waitForText("cache[1] = readDAP(61:05)");
  await window.waitForText("writeParam(8, 00:21, cache[2])");
  const text = await window.text();
  expect(Object.keys(logicTypeCode).filter((type) => !text.includes(`\t${type} (`))).toEqual(["none"]);
  await window.screenshot("reader-logic");

  await retype(window, "#central-unit-ip", sim.net);
  await parse(window, "damper_alarm_point");
  await window.click("Save for Smoke Configurator");
  await window.waitForText("Open Existing");
  const stored = await window.page.evaluate(() => localStorage.getItem("smoke-configurator.project"));
  expect(JSON.parse(stored ?? "").modules).not.toEqual([]);
  expect(stored).not.toContain('"pin"');
});

test("a failed read says why, and leaves no older result to be saved for it", async ({ studio, sim }) => {
  const window = await studio.open("dev");
  await window.click("Config Reader", "link");
  await window.waitForText("Parse config");
  await retype(window, "#central-unit-ip", sim.net);
  await parse(window, "Save for Smoke Configurator");

  const failures = [
    { retyped: "I am no address", shows: "“I am no address” is not the address of a central unit" },
    // The reader asks the unit's type before it reads, which a silent unit does not answer.
    { fault: "silent central", retyped: sim.net, shows: "The central unit's type could not be read: " },
  ];
  for (const { fault, retyped, shows } of failures) {
    if (fault) {
      // The reader reads each word once, and an earlier read's answers would otherwise still be given.
      await sim.control(fault);
      await sim.outlastServerCache();
    }
    await retype(window, "#central-unit-ip", retyped);
    await parse(window, shows);
    const text = await window.text();
    expect(text).not.toContain("Save for Smoke Configurator");
    expect(text).not.toContain("magicId");
  }
  await window.screenshot("reader-failed");

  // The result is of the source that was read, not of the one chosen since.
  await sim.control("mend");
  await sim.outlastServerCache();
  await parse(window, "Save for Smoke Configurator");
  await retype(window, "#central-unit-ip", "127.0.0.2");
  await eventually(async () => expect(await window.text()).not.toContain("Save for Smoke Configurator"));
});
