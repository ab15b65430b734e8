import { expect } from "vitest";
import { openConnected, unitOf } from "../tests/device-tools/pages";
import { eventually, type Home, type StudioWindow, test } from "../tests/support";
import { median, report } from "./support/figure";

const SMALL_RING = 250;
const LARGE_RING = 1000;
const SCROLL_MS = 2000;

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
    const start = Date.now();
    const window = await studio.open("dff", form, ...unitOf(sim, "00:01"));
    // The page's own record leaves out the time that the rig needs to find the window.
    const firstRead = await window.page.waitForFunction(() => {
      const request = performance.getEntriesByType("resource").find(({ name }) => name.includes("/param/"));
      return request && performance.timeOrigin + request.startTime;
    });
    const elapsed = Number(await firstRead.jsonValue()) - start;
    studio.tell("window", "close", window.label);
    await window.closed();
    return elapsed;
  });
  report({ name: "Device form: command to 500 widgets built and reading", measured, reference: 1000 });
});

function buildingWithLogs(home: Home): string {
  const modules = [SMALL_RING, LARGE_RING].map((entries, index) => ({
    address: `00:0${index + 1}`,
    type: "QX3",
    log: { active: false, capacity: entries, history: entries },
  }));
  return home.write("building.json", JSON.stringify({ central: { type: "VR2" }, modules }));
}

/** Frames a second, over the first seconds of a reading. */
async function scrollRate(window: StudioWindow): Promise<number> {
  await window.page.waitForSelector("tbody tr");
  return window.page.evaluate(async (duration) => {
    const start = performance.now();
    let frames = 0;
    while (performance.now() - start < duration) {
      await new Promise(requestAnimationFrame);
      document.querySelector("table")?.parentElement?.scrollBy(0, 20);
      frames++;
    }
    return (1000 * frames) / (performance.now() - start);
  }, SCROLL_MS);
}

/** The processor time that the page needs to read and draw its whole log, in milliseconds. */
async function readingCost(window: StudioWindow): Promise<number> {
  const activateButton = "aside dd button";
  const debugging = await window.page.createCDPSession();
  await debugging.send("Performance.enable");
  const threadTime = async () => {
    const { metrics } = await debugging.send("Performance.getMetrics");
    return 1000 * (metrics.find(({ name }) => name === "ThreadTime")?.value ?? Number.NaN);
  };
  await window.page.waitForSelector("tbody tr");
  const before = await threadTime();
  await window.click("Refresh log");
  await window.page.waitForSelector(activateButton, { hidden: true });
  await window.page.waitForFunction(
    (button) => document.querySelector(button),
    { polling: 250, timeout: 0 },
    activateButton,
  );
  return (await threadTime()) - before;
}

test("reading a long log", async ({ studio, startSim, home }) => {
  const sim = await startSim(buildingWithLogs(home));
  const small = await readingCost(await studio.open("log", ...unitOf(sim, "00:01")));
  const window = await studio.open("log", ...unitOf(sim, "00:02"));
  const measured = await scrollRate(window);
  report({ name: "Log viewer: frames scrolled while 1,000 entries load", unit: "perSecond", measured, reference: 30 });
  report({
    name: "Log viewer: processor time per entry in a ring of 1,000",
    measured: (await readingCost(window)) / LARGE_RING,
    referenceName: "ring of 250",
    reference: small / SMALL_RING,
    goal: 1.5,
  });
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
