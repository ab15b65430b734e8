import { expect } from "vitest";
import { sampleForm, unitOf } from "../tests/device-tools/pages";
import { eventually, test } from "../tests/support";
import { report } from "./support/figure";

const POLL_INTERVAL_MS = 251;
const POLLS = 12;
/** The bundler names each page's script after its entry file. */
const OTHER_PAGES = /DevLayout|ApiViewer|SmokeConfigurator|ConfigReader|CfgUpload|LogViewer|ModbusHelper|Manager/;

function formOfOneParameter() {
  const place = (row: number) => ({ Left: 0, Top: 20 * row, Width: 200, Height: 20, ParameterNr: 32 });
  const bits = Array.from({ length: 16 }, (_, bit) => ({
    Type: "TVSCheckbox",
    ParamMaskStr: (1 << bit).toString(16),
    ...place(bit),
  }));
  const word = { Type: "TVSEdit", NumericType: "ntUnsigned", ParamMaskStr: "FFFF", Scale: 1, ...place(16) };
  const font = { "Font.Color": "clBlack", "Font.Height": -11, "Font.Name": "Arial", "Font.Style": [] };
  return { Type: "TVUMOForm", ClientWidth: 300, ClientHeight: 340, ...font, Children: [...bits, word] };
}

test("polling one parameter for many listeners", async ({ studio, sim, home }) => {
  const window = await studio.open(
    "dff",
    await home.writeForm("bits.dff", formOfOneParameter()),
    ...unitOf(sim, "00:01"),
  );
  const starts = await eventually(async () => {
    const times = await window.page.evaluate(() =>
      performance
        .getEntriesByType("resource")
        .filter(({ name }) => name.includes("/param/"))
        .map(({ startTime }) => startTime),
    );
    expect(times.length).toBeGreaterThan(POLLS);
    return times;
  });
  const intervals = (Math.max(...starts) - Math.min(...starts)) / POLL_INTERVAL_MS;
  report({
    name: "Polling: requests for sixteen bits and their word",
    unit: "count",
    measured: starts.length,
    referenceName: "one per 251 ms",
    reference: 1 + Math.floor(intervals),
  });
});

test("loading one window mode", async ({ studio, sim }) => {
  const window = await studio.open("dff", sampleForm("T03"), ...unitOf(sim, "00:20"));
  await window.waitForText("Connected");
  const scripts: string[] = [];
  const debugging = await window.page.createCDPSession();
  debugging.on("Debugger.scriptParsed", ({ url }) => scripts.push(url));
  await debugging.send("Debugger.enable");
  expect(scripts.join()).toContain("/assets/");
  const measured = scripts.filter((url) => OTHER_PAGES.test(url)).length;
  report({ name: "Form window: scripts of other pages loaded", unit: "count", measured, reference: 0 });
});
