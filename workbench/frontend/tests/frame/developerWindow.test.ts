import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { expect } from "vitest";
import { eventually, type StudioWindow, test, xdotool } from "../support";

function loadedScripts(window: StudioWindow): Promise<string> {
  return window.page.$$eval("script, link", (elements) => elements.map((element) => element.outerHTML).join());
}

/** Drags left with the real mouse, in window coordinates, until the window has changed as `check` expects. */
async function drag(window: StudioWindow, x: number, y: number, check: () => Promise<void>) {
  await xdotool("mousemove", "--window", window.id, x, y, "mousedown", 1);
  try {
    await eventually(async () => {
      await xdotool("mousemove_relative", "--", -2, 0);
      await check();
    });
  } finally {
    await xdotool("mouseup", 1);
  }
}

test("the fire cell picker reads ranges and selects by dragging", async ({ studio }) => {
  const window = await studio.open("dev");
  const { page } = window;
  await window.screenshot("start-page");
  await window.click("Components Page", "link");
  const field = page.locator("input#sample-firecells");
  const shows = (text: string) =>
    eventually(async () => expect(await field.map((input) => input.value).wait()).toBe(text));

  await field.click();
  await page.keyboard.type("1-3, 5,7 8 95-120\n");
  await shows("1-3, 5, 7, 8, 95-99");

  await field.click();
  await page.locator('aria/41[role="button"]').hover();
  await page.mouse.down();
  await page.locator('aria/54[role="button"]').hover();
  await page.mouse.up();
  await shows("1-3, 5, 7, 8, 41-54, 95-99");
  await window.screenshot("components-page");
});

test("the API viewer is loaded only when shown, and needs no other host", async ({ studio }) => {
  const window = await studio.open("dev");
  await window.waitForText("Warning!");
  expect(await loadedScripts(window)).not.toContain("ApiViewer");
  await window.click("API Viewer", "link");
  await window.waitForText("type-enquiry");
  await window.screenshot("api-viewer");
  expect(await loadedScripts(window)).toContain("ApiViewer");
  expect(studio.log("full")).not.toContain("Refused");
});

test("the API viewer tries a request on the running server, without showing the token", async ({ studio }) => {
  const window = await studio.open("dev");
  await window.click("API Viewer", "link");
  await window.page.locator('[data-path="/serial"]').click();
  await window.click("Try it out");
  await window.click("Execute");
  const status = window.page.locator(".live-responses-table tbody .response-col_status");
  expect(await status.map((cell) => cell.textContent).wait()).toBe("200");
  await window.screenshot("api-viewer-request");
  expect(await window.text()).toContain(`${studio.serverAddress}/serial`);
  expect(await window.text()).not.toContain(studio.authToken);
});

test("Svenska switches at once and lasts", async ({ startStudio }) => {
  const studio = await startStudio();
  const window = await studio.open("dev");
  await window.click("Settings");
  await window.click("Svenska", "radio");
  await window.waitForText("Inställningar");
  await window.requestClose();
  await window.closed();
  await studio.stop();

  await (await (await startStudio()).open("dev")).waitForText("Öppna loggar");
});

test("the title bar moves and maximizes the window, and its corner resizes it", async ({ studio }) => {
  const window = await studio.open("dev");
  await window.page.waitForSelector('[data-edge="bottom-right"]');
  const start = await window.geometry();

  await drag(window, 300, 24, async () => expect((await window.geometry()).x).toBeLessThan(start.x - 10));
  await drag(window, start.width - 3, start.height - 3, async () =>
    expect((await window.geometry()).width).toBeLessThan(start.width - 10),
  );

  await window.page.click("header span", { count: 2 });
  await eventually(async () => expect(await window.geometry()).toMatchObject({ x: 0, y: 0 }));
  await window.click("Restore");
  await window.page.waitForSelector('[aria-label="Maximize"]');
});

test("the data-point page draws a definition picked in the system's file chooser", async ({ studio }) => {
  const window = await studio.open("dev");
  await window.click("Datapoint List", "link");
  await window.click("Select module definition");
  const document = fileURLToPath(new URL("../../src/data-points/defs/T03.json", import.meta.url));
  await window.answerFileDialog(document);
  await window.waitForText("digitalIo1Counter");
  const keys = Object.keys(JSON.parse(readFileSync(document, "utf8")).dataPoints);
  const drawn = await window.page.$$eval("button[aria-label]", (boxes) => boxes.map((box) => box.ariaLabel));
  expect(keys).toHaveLength(159);
  expect(keys.filter((key) => !drawn.includes(key))).toEqual([]);
  await window.screenshot("data-point-list");
});

test.for([
  { name: "notes.json", text: "{ plcName", reason: '"notes.json" cannot be shown: it is not JSON' },
  {
    name: "other.json",
    text: '{"schemaVersion": "vumoV2", "dataPoints": {}}',
    reason: '"other.json" cannot be shown: it is not a module definition',
  },
])("the data-point page says why $name cannot be shown", async ({ name, text, reason }, { studio, home }) => {
  const window = await studio.open("dev");
  await window.click("Datapoint List", "link");
  await window.click("Select module definition");
  await window.answerFileDialog(fileURLToPath(new URL("../../src/data-points/defs/LG1.json", import.meta.url)));
  await window.waitForText("plcName");
  await window.click("Select module definition");
  await window.answerFileDialog(home.write(name, text));
  await window.waitForText(reason);
  expect(await window.text()).not.toContain("plcName");
  await window.screenshot(`data-point-list-${name}`);
});

test("the form page says why a file cannot be opened as a form", async ({ studio, home }) => {
  const window = await studio.open("dev");
  await window.click("WebDFF", "link");
  await window.click("Open DFF...");
  await window.answerFileDialog(home.write("notes.dff", "not a form"));
  await window.waitForText('"notes.dff" cannot be opened: Failed to convert DFF: Dff parse error');
  await window.screenshot("web-dff-broken-file");

  const label = { Type: "TLabel", Left: 20, Top: 20, Width: 200, Height: 20, Caption: "Hall supply" };
  const font = { "Font.Color": "clBlack", "Font.Height": -12, "Font.Name": "Arial", "Font.Style": [] };
  const form = await home.writeForm("hall.dff", { Type: "TVUMOForm", ...font, Children: [label] });
  await window.click("Open DFF...");
  await window.answerFileDialog(form);
  await window.waitForText("Hall supply");
  expect(await window.text()).not.toContain("cannot be opened");
});
