import { expect } from "vitest";
import { openConnected, unitOf } from "../tests/device-tools/pages";
import { eventually, type Home, type StudioWindow, test } from "../tests/support";
import { median, report } from "./support/figure";

const SMALL_RING = 250;
const LARGE_RING = 1000;

function largeForm(widgetCount: number) {
  const kinds = [
    { Type: "TLabel", Caption: "Value" },
    { Type: "TVSEdit", NumericType: "ntUnsigned", ParamMaskStr: "FFFF", Scale: 1 },
    { Type: "TVSCheckbox", Caption: "Flag", ParamMaskStr: "0001" },
    { Type: "TShape" },
  ];
  const Children = Array.from({ length: widgetCount }, (_, index) => {
    const place = { Left: 60 * (index % 20), Top: 24 * Math.floor(index / 20), Width: 56, Height: 20 };
    return { ...kinds[index % kinds.length], ...place, Name: `Widget${index}`, ParameterNr: index };
  });
  const font = { "Font.Color": "clBlack", "Font.Height": -11, "Font.Name": "Arial", "Font.Style": [] };
  return { Type: "TVUMOForm", ClientWidth: 1200, ClientHeight: 600, ...font, Children };
}

test("opening a large form", async ({ studio, sim, home }) => {
  const form = await home.writeForm("large.dff", largeForm(500));
  const measured = await median(5, async () => {
    const start = performance.now();
    const window = await studio.open("dff", form, ...unitOf(sim, "00:01"));
    await window.page.waitForSelector('[data-name="Widget499"]', { visible: true });
    const elapsed = performance.now() - start;
    studio.tell("window", "close", window.label);
    await window.closed();
    return elapsed;
  });
  report({ name: "Device form: command to 500 widgets drawn", measured, reference: 1000 });
});

function buildingWithLogs(home: Home): string {
  const modules = [SMALL_RING, LARGE_RING].map((entries, index) => ({
    address: `00:0${index + 1}`,
    type: "QX3",
    log: { active: false, capacity: entries, history: entries },
  }));
  return home.write("building.json", JSON.stringify({ central: { type: "VR2" }, modules }));
}

/** Reads the log again while scrolling it in every frame. */
async function scrollWhileReading(window: StudioWindow) {
  await window.waitForText("Logging is not active");
  return window.page.evaluate(async () => {
    const nextFrame = () => new Promise(requestAnimationFrame);
    const isRead = () => document.querySelector("aside")?.textContent.includes("Logging is not active");
    [...document.querySelectorAll("button")].find((button) => button.textContent === "Refresh log")?.click();
    const start = performance.now();
    let frames = 0;
    do {
      await nextFrame();
      document.querySelector("table")?.parentElement?.scrollBy(0, 20);
      frames++;
    } while (frames < 2 || !isRead());
    return { elapsed: performance.now() - start, frames };
  });
}

test("reading a long log", async ({ studio, startSim, home }) => {
  const sim = await startSim(buildingWithLogs(home));
  const small = await scrollWhileReading(await studio.open("log", ...unitOf(sim, "00:01")));
  const large = await scrollWhileReading(await studio.open("log", ...unitOf(sim, "00:02")));
  report({
    name: "Log viewer: time per entry in a ring of 1,000",
    measured: large.elapsed / LARGE_RING,
    referenceName: "ring of 250",
    reference: small.elapsed / SMALL_RING,
    goal: 1.5,
  });
  const measured = (1000 * large.frames) / large.elapsed;
  report({ name: "Log viewer: frames scrolled while 1,000 entries load", unit: "perSecond", measured, reference: 30 });
});

test("redrawing a full bus", async ({ studio, startSim }) => {
  const sim = await startSim("full-bus");
  const window = await openConnected(studio, sim, "Manager");
  await window.click("Watchdog", "checkbox");
  const watchdogs = () => window.page.$$eval("tbody td:nth-child(3)", (cells) => cells.map((cell) => cell.textContent));
  await eventually(async () => expect((await watchdogs()).filter(Boolean)).toHaveLength(236));

  const changes = await window.page.evaluateHandle(() => {
    const records: MutationRecord[] = [];
    const everything = { subtree: true, childList: true, characterData: true, attributes: true };
    new MutationObserver((added) => records.push(...added)).observe(
      document.querySelector("tbody") as Node,
      everything,
    );
    return records;
  });
  await sim.control("write 00:01 eeprom 3 0x2D00");
  await eventually(async () => expect((await watchdogs())[0]).toBe("45"));
  const measured = await changes.evaluate((records) => records.length);
  report({ name: "Manager: cells redrawn for one change among 236 modules", unit: "count", measured, reference: 1 });
});
