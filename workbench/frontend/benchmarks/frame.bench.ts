import { expect } from "vitest";
import { sampleForm, unitOf } from "../tests/device-tools/pages";
import { eventually, type Home, type Simulator, test } from "../tests/support";
import { report } from "./support/figure";

const POLL_INTERVAL_MS = 251;
const POLLS = 12;
/** The bundler names each page's script after its entry file; the device form pages' file is "pages". */
const PAGE_SCRIPT =
  /\/assets\/(AgentView|ApiViewer|CfgUploadProcess|ComponentPage|ConfigReader|ConfigurableCfgUploader|DataPointList|DevLayout|KorvenRemote|LogViewer|Manager|ModbusHelper|SmokeConfigurator|StandaloneCfgUploader|pages)-[\w-]+\.js$/;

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

type WindowOfMode = {
  title: string;
  open: (home: Home, sim: Simulator) => string[];
  /** The scripts of the window's own page. */
  own: string[];
};

const WINDOWS: WindowOfMode[] = [
  { title: "Developer", open: () => ["dev"], own: ["DevLayout"] },
  { title: "Form", open: (_, sim) => ["dff", sampleForm("T03"), ...unitOf(sim, "00:20")], own: ["pages"] },
  {
    title: "Uploader",
    open: (home, sim) => ["cfg", home.write("one.cfg", "P0100 0001\n"), ...unitOf(sim, "00:01")],
    own: ["StandaloneCfgUploader", "CfgUploadProcess"],
  },
  { title: "Log", open: (_, sim) => ["log", ...unitOf(sim, "00:01")], own: ["LogViewer"] },
  { title: "Modbus helper", open: () => ["modbus-helper"], own: ["ModbusHelper"] },
  { title: "Smoke configurator", open: () => ["smoke-configurator"], own: ["SmokeConfigurator"] },
];

test.for(WINDOWS)("loading the $title window", async ({ title, open, own }, { studio, sim, home }) => {
  const window = await studio.open(...open(home, sim));
  const pages: string[] = [];
  const debugging = await window.page.createCDPSession();
  debugging.on("Debugger.scriptParsed", ({ url }) => pages.push(...(PAGE_SCRIPT.exec(url)?.slice(1, 2) ?? [])));
  await debugging.send("Debugger.enable");
  await eventually(() => expect(pages).toEqual(expect.arrayContaining(own)));
  const measured = pages.filter((page) => !own.includes(page)).length;
  report({ name: `${title} window: scripts of other pages loaded`, unit: "count", measured, reference: 0 });
});
