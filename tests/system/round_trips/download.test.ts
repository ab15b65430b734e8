import { readFileSync } from "node:fs";
import { walkTree } from "@/common/utils";
import { parseCfg } from "@/smoke-project/cfg";
import { parseConfig } from "@/smoke-project/image";
import { LONG_TEST_MS, retype, waitForTransfer } from "../../../workbench/frontend/tests/configurator/configurator";
import { cellsOf } from "../../../workbench/frontend/tests/device-tools/pages";
import {
  expect,
  type Home,
  programPath,
  run,
  type Simulator,
  test,
  vi,
} from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/** Two fire cells of three damper modules, a fire alarm input, and user logic on an I/O module at 00:59. */
const PROJECT = readFileSync(new URL("./mill.qxp", import.meta.url));

/** The central unit's settings and image lie below this parameter. */
const IMAGE_END = 0x40e0;

/**
 * Checks and compiles the editor's project beside it, and downloads it into the unit; gives the image's checksum. It
 * fails unless the project passes its check and the download completes.
 */
async function download(home: Home, sim: Simulator): Promise<string> {
  const output = await run(
    programPath("vumo-editor-check"),
    [home.write("mill.qxp", PROJECT), home.path("saved.qxp"), sim.net],
    { ...home.env, LC_ALL: "C.UTF-8" },
  );
  return output.match(/CRC32 checksum: ([0-9A-F]{8})/)?.[1] ?? "no checksum";
}

async function eepromOf(sim: Simulator): Promise<number[]> {
  const words = await sim.control(`read central eeprom 0 ${IMAGE_END}`);
  return words.split(/\s+/).map((word) => Number.parseInt(word, 16));
}

/**
 * The words that the script writes, by parameter. Each run of the script is a line "P" + its first parameter + its
 * words; parsing a run alone gives an image that is empty up to that parameter.
 */
function wordsOf(script: string): Map<number, number> {
  const words = new Map<number, number>();
  for (const run of script.split(/(?=P)/)) {
    const start = Number.parseInt(run.slice(1, 5), 16);
    for (const [offset, word] of parseCfg(run).slice(start).entries()) {
      words.set(start + offset, word);
    }
  }
  return words;
}

function expectToHold(eeprom: number[], script: string): void {
  const wrong = [...wordsOf(script)].filter(([param, word]) => eeprom[param] !== word);
  expect(wrong).toEqual([]);
}

test("an editor project with user logic, downloaded through the driver, is all on the reader page", async ({
  studio,
  sim,
  home,
}) => {
  const checksum = await download(home, sim);
  const script = home.read("mill.cfg");
  expectToHold(await eepromOf(sim), script);
  const config = parseConfig(parseCfg(script));
  expect(config.header.projectName).toBe("Logic Mill North");
  expect(config.logicTrees).not.toEqual([]);

  const window = await studio.open("dev");
  await window.click("Config Reader", "link");
  await window.page.waitForSelector("#central-unit-ip");
  await retype(window, "#central-unit-ip", sim.net);
  await window.click("Parse config");
  await waitForTransfer(window, "Logic Mill North");
  for (const section of ["VR2 config table", "Logic table", "Logic code"]) {
    await window.click(section);
  }
  const rows = (await cellsOf(window, "tbody tr")).map((cells) => cells.join("\t"));
  expect(rows.slice(0, 2)).toEqual([
    `$CFDA\t$0101\t$01F4\t$0220\t$0342\t$7392\t$${checksum}\tLogic Mill North`,
    "30 s\t$0000\tEnglish ($0000)\t5 s\t",
  ]);
  const records = rows.filter((row) => /\t(damper_alarm_point|exercise|fire_input)\t/.test(row));
  expect(records).toHaveLength(config.comlistStructures.length);
  expect(records.map((row) => row.trim().split(/\s+/).join(" "))).toEqual([
    "damper_alarm_point 1 D1 D2 AL $0000 Damper 1 Damper 2 Detector 1",
    "damper_alarm_point 1 D1 D2 AL $0000 Damper 3 Damper 4 Detector 2",
    "Fire Cell 1 exercise 1 12:00 M-W-F-S",
    "damper_alarm_point 2 D1 D2 AL $0000 Damper 5 Damper 6 Detector 3",
    "Fire Cell 2 exercise 2 12:00 M-W-F-S",
    "IN3 fire_input 1 00:59 $0009 $0004 $0000",
  ]);
  // The logic table has a row for each node: a '#' for each level of its depth, then its position.
  const logicNodes = config.logicTrees.flatMap((tree) => [...walkTree(tree)]);
  expect(rows.filter((row) => /^#*\t\$[0-9A-F]{4}\t/.test(row))).toHaveLength(logicNodes.length);
  await window.waitForText("readParam(9, 00:59)");
  await window.waitForText("writeParam(8, 00:59, cache[");
  await window.screenshot("download-reader");
});

test("the editor's script leaves the same words through the uploader as through the download", async ({
  studio,
  sim,
  startSim,
  home,
}) => {
  const uploaded = await startSim();
  await download(home, sim);

  const window = await studio.open("cfg", home.path("mill.cfg"), "--net", uploaded.net, "--central");
  await window.click("Continue");
  await waitForTransfer(window, "Writing has completed successfully.");
  await window.screenshot("download-uploaded");

  const [downloaded, written] = [await eepromOf(sim), await eepromOf(uploaded)];
  expectToHold(written, home.read("mill.cfg"));
  // Only the download clears bit 0 of parameters 64 and 65 while it writes, and sets it again at the end.
  expect(downloaded).toEqual(written.map((word, param) => (param === 64 || param === 65 ? word | 1 : word)));
});
