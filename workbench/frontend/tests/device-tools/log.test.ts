import { expect } from "vitest";
import { eventually, test } from "../support";
import { cellsOf, unitOf } from "./pages";

test("a wrapped ring is shown newest first, filtered and followed through an outage", async ({ studio, sim }) => {
  const window = await studio.open("log", ...unitOf(sim, "00:08"));
  await window.waitForText("Reading...");
  await window.page.locator('aria/Show All[role="button"]').click({ count: 2 });
  const sequence = async () => (await cellsOf(window, "table + table tbody tr")).map((cells) => cells[6]);
  const newestFirst = Array.from({ length: 32 }, (_, index) => String(75 - index));
  await eventually(async () => expect(await sequence()).toEqual(newestFirst));
  await eventually(async () => expect(await window.nativeTitle()).toBe("00:08 - Log"));
  await window.screenshot("log");
  await window.page.$eval("table + table", (table) => table.previousElementSibling?.scrollIntoView());
  await window.screenshot("log-raw");

  await sim.control("silent 00:08");
  await sim.control("clear");
  await eventually(async () => expect((await sim.control("telegrams")).split("\n").length).toBeGreaterThan(1));
  await sim.control("mend");
  await sim.control("smoke 00:08 on");
  await eventually(async () => expect(await sequence()).toContain("76"));
  expect((await sequence()).length).toBeLessThan(40);

  await window.click("Hide All");
  await window.page.locator("label::-p-text(Smoke detected)").click();
  await eventually(async () => {
    const rows = await cellsOf(window, "aside + div > table tbody tr + tr");
    expect(rows[0]?.slice(1)).toEqual(["Smoke detected", "off", "on"]);
    expect(new Set(rows.map((cells) => cells[1])).size).toBe(1);
  });
});

test("a unit that is silent, has no log or does not log says so", async ({ studio, sim }) => {
  await sim.control("silent 00:07");
  const window = await studio.open("log", ...unitOf(sim, "00:07"));
  await window.waitForText("Silent");
  expect(await window.text()).not.toContain("Log is empty");
  // The refresh reads once, and the silence read before it is not given to it.
  await sim.control("mend");
  await sim.outlastServerCache();
  await window.click("Refresh log");
  await window.waitForText("Logging is not active");
  await window.screenshot("log-inactive");
  await window.click("Activate log");
  await eventually(async () => expect(await sim.control("read 00:07 eeprom 4106")).toBe("0001"));
  await eventually(async () => expect(await window.text()).toMatch(/Done\.|Reading\.\.\./));

  await (await studio.open("log", ...unitOf(sim, "00:01"))).waitForText("Module not supported");
});

test("an activation of the log that fails says why beside what the unit then holds", async ({ studio, sim }) => {
  const window = await studio.open("log", ...unitOf(sim, "00:07"));
  await window.waitForText("Logging is not active");
  await sim.control("protect 00:07 eeprom 4106");
  await window.click("Activate log");
  await window.waitForText("Logging was not activated: the unit kept it off");
  await window.screenshot("log-activation-refused");
  expect(await window.text()).toContain("Logging is not active");

  // The answer is lost with the connection; the log read since shows that the unit holds logging off.
  await sim.control("mend");
  await sim.control("drop-on 00:07 eeprom 4106");
  await window.click("Activate log");
  await window.waitForText("Logging was not activated: Network error");
  await window.screenshot("log-activation-dropped");
  expect(await sim.control("read 00:07 eeprom 4106")).toBe("0000");

  // A refresh of the user's own starts afresh, and an activation that goes through says nothing of the last.
  await window.click("Refresh log");
  await window.waitForText("Logging is not active");
  expect(await window.text()).not.toContain("not activated");
  await sim.control("mend");
  await window.click("Activate log");
  await eventually(async () => expect(await sim.control("read 00:07 eeprom 4106")).toBe("0001"));
  await eventually(async () => expect(await window.text()).toMatch(/Done\.|Reading\.\.\./));
  expect(await window.text()).not.toContain("activated");
});

test("entries whose replies were garbled are not passed off as entries of a kind, and a refresh reads them", async ({
  studio,
  sim,
}) => {
  await sim.control("write 00:08 eeprom 0x100A 0");
  // Each reply takes long enough that the garbling falls among the entries, after the header.
  await sim.control("delay 50");
  const window = await studio.open("log", ...unitOf(sim, "00:08"));
  await window.waitForText("Reading...");
  await sim.control("corrupt 00:08 2");
  await sim.control("delay 0");
  // The status says what the reading came to, beside what the unit holds.
  await window.waitForText("Read in part. Logging is not active.");
  await window.waitForText("Entries that could not be read: 2 (");
  const notRead = () =>
    window.page.$$eval("td", (cells) => cells.filter((cell) => cell.textContent === "Could not be read").length);
  expect(await notRead()).toBe(2);
  expect(await window.text()).not.toContain("Unknown resource");
  await window.screenshot("log-entries-not-read");

  await sim.control("mend");
  await window.click("Refresh log");
  await window.waitForText("Logging is not active");
  expect(await notRead()).toBe(0);
  expect(await window.text()).not.toContain("could not be read");
  expect(await window.text()).not.toContain("Read in part");
});
