import { expect } from "vitest";
import { eventually, type StudioWindow, test } from "../support";
import { cellsOf } from "./pages";

function pick(window: StudioWindow, device: string): Promise<void> {
  return window.page.locator(`input[value="${device}"] + span`).click();
}

async function expectFireFlag(window: StudioWindow, ...cells: string[]) {
  await eventually(async () =>
    expect(await cellsOf(window, "tbody tr")).toContainEqual(["Fire alarm mode", ...cells, "R", ""]),
  );
}

test("the wizard leads to a module's addresses, and back", async ({ studio, home }) => {
  const window = await studio.open("modbus-helper");
  const query = () => window.page.evaluate(() => location.search);
  await window.waitForText("Which product are you connected to?");
  await window.screenshot("modbus-1");
  await pick(window, "VR2");
  await window.waitForText("System and fire cells");
  await window.screenshot("modbus-2");
  await pick(window, "QX2-1_004");
  await window.waitForText("Fill in the VUMO address");
  await window.screenshot("modbus-3");
  await window.page.type("#modbus-address-group", "0\n");
  await window.page.type("#modbus-address-station", "5\n");
  await expectFireFlag(window, "5", "33", "1");
  await window.click("Coils", "radio");
  await expectFireFlag(window, "5", "514", "");

  await window.click("Read damper module status from VU:KORVEN");
  await window.waitForText("Advantages");
  await window.screenshot("modbus-help");
  await window.click("VU:KORVEN");
  await expectFireFlag(window, "60", "4178", "");
  await window.screenshot("modbus-coils");
  await window.click("Modbus base");
  await window.click("0-base");
  await window.click("VUMO Field Manager", "link");
  await eventually(() => expect(home.opened()).toHaveLength(1));

  await window.click("Back");
  await eventually(async () => expect(await query()).toBe("?page=device&centralUnit=VR2&device=QX2-1_004"));
  await window.click("Continue");
  await expectFireFlag(window, "?", "32", "1");
  await window.click("Restart");
  await eventually(async () => expect(await query()).toBe("?page=centralUnit"));
});

test("a pasted query opens its result", async ({ startStudio }) => {
  const window = await (await startStudio({ locale: "sv_SE" })).open("modbus-helper");
  await window.waitForText("Vilken produkt");
  await window.page.goto(new URL("?page=result&centralUnit=KV3&device=N45", window.page.url()).href);
  await window.waitForText("Brandgasstyrning med Lumifex");
  await window.waitForText("192.168.");
  expect(await window.text()).not.toMatch(/coil\b/);
  await window.page.type("#modbus-address-group", "61\n");
  await window.page.type("#modbus-address-station", "5\n");
  await window.screenshot("modbus-swedish");
});
