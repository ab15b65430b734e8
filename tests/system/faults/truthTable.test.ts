// The workbench's rows of truth_table.json: each of its operations that writes a unit, in the real window, against
// each fault of the simulator. What the page then says is compared with what the simulated unit holds, read through
// the simulator's control channel: a success only with the written value in the unit, a failure otherwise, and no
// value that the bus did not give. Field Manager's rows are truth_table_test.cpp.

import { compileSmokeConfig } from "@/smoke-project/image";
import { sampleProject } from "@/smoke-project/testing/projects";
import {
  answer,
  LONG_TEST_MS,
  openWith,
  waitForTransfer,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { unitOf } from "../../../workbench/frontend/tests/device-tools/pages";
import {
  eventually,
  expect,
  type Home,
  type Simulator,
  type Studio,
  type StudioWindow,
  test,
  vi,
} from "../../../workbench/frontend/tests/support";
import table from "./truth_table.json";

vi.setConfig({ testTimeout: LONG_TEST_MS });

type Expected = { reports?: "success" | "failure" | "either"; holds?: "written" | "old" | "either"; names?: string };
type Unit = { unit: string; memory: string; param: number };

/** What the page says once the operation has ended. */
type Report = { success: boolean; text: string; shown?: string };

type Rig = {
  studio: Studio;
  sim: Simulator;
  home: Home;
  inflict: () => Promise<void>;
  /** The name of the row's screenshot. */
  picture: string;
};

type Operation = {
  /** Runs the operation in its window, and inflicts the row's fault once the window has read the unit. */
  run: (rig: Rig) => Promise<Report>;
  /** What the unit holds, in the terms of `written`, and of `shown` where a page shows a value. */
  held: (sim: Simulator) => Promise<string>;
  /** What a window that shows the word should show, where that differs from `held`. */
  shown?: (sim: Simulator) => Promise<string>;
  written: string;
};

const PAGE_FAILURE = /stopped due to a problem[\s\S]*/;

/** A page shows what a write left in the unit well within this, in milliseconds. */
const SETTLE_MS = 15_000;

/** Waits until the page agrees with the unit, or no longer: the row's check then says where it does not. */
async function settled(agrees: () => Promise<void>) {
  const deadline = Date.now() + SETTLE_MS;
  for (;;) {
    try {
      return await agrees();
    } catch {
      if (Date.now() > deadline) return;
      await new Promise((next) => setTimeout(next, 100));
    }
  }
}

/** A transfer of these few words ends well within this, in milliseconds; one that does not has hung. */
const TRANSFER_MS = 60_000;

/** The text that ended a transfer, and the rest of its sentence where it failed; a hang is a failure too. */
async function outcomeOf(window: StudioWindow, picture: string, success: string, failure: string) {
  const ended = await Promise.race([
    waitForTransfer(window, success, failure),
    new Promise<string>((hung) => setTimeout(() => hung("the transfer did not end"), TRANSFER_MS)),
  ]);
  await window.screenshot(picture);
  const text = await window.text();
  if (ended !== success && ended !== failure) return { success: false, text: `${ended}: ${text}` };
  return { success: ended === success, text: ended === success ? ended : (text.match(PAGE_FAILURE)?.[0] ?? text) };
}

const project = sampleProject();
const image = compileSmokeConfig(project);
const UPLOADED = "1234";
/** The field takes the high byte of a word whose low byte the demo's 00:01 has as 0. */
const FORM_WRITES = "37";
const DEMO_LOW_BYTE = 0;
/** The form's words for a write that did not happen, or did not hold. */
const FORM_FAILURE = /not written|nothing can be written|fail/i;

/** The whole word where its low byte is no longer the demo's, as then the word was not stored as it was sent. */
async function formHolds(sim: Simulator): Promise<string> {
  const word = Number.parseInt(await sim.control("read 00:01 eeprom 3"), 16);
  return (word & 0xff) === DEMO_LOW_BYTE ? (word >> 8).toString() : `0x${word.toString(16)}`;
}

/** The byte that the field shows. */
async function formShows(sim: Simulator): Promise<string> {
  return (Number.parseInt(await sim.control("read 00:01 eeprom 3"), 16) >> 8).toString();
}

const operations: Record<string, Operation> = {
  "configurator's write": {
    run: async ({ studio, sim, home, inflict, picture }) => {
      const window = await openWith(studio, home, sim, project);
      // Slower replies keep the write under way while the fault strikes it.
      await sim.control("delay 10");
      await window.click("Write to VU:KORVEN");
      await answer(window, "Continue");
      await window.page.waitForSelector('[role="progressbar"]');
      await inflict();
      return outcomeOf(window, picture, "Writing has completed successfully.", "Writing stopped");
    },
    held: async (sim) => {
      await sim.control("skip 2");
      const words = (await sim.control(`read central eeprom 0 ${image.length}`)).split(/\s+/);
      const holds = image.every(
        (word, param) => word === undefined || Number.parseInt(words[param] ?? "", 16) === word,
      );
      return holds ? "the image" : "another image";
    },
    written: "the image",
  },
  uploader: {
    run: async ({ studio, sim, home, inflict, picture }) => {
      const param = operationOf("uploader").param.toString(16).padStart(4, "0").toUpperCase();
      const script = home.write("one.cfg", `P${param} ${UPLOADED}\n`);
      const window = await studio.open("cfg", script, ...unitOf(sim, "00:01"));
      await inflict();
      await window.click("Continue");
      return outcomeOf(window, picture, "Writing has completed successfully.", "stopped due to a problem");
    },
    held: (sim) => sim.control(`read 00:01 eeprom ${operationOf("uploader").param}`),
    written: UPLOADED,
  },
  "device form's write": {
    run: async ({ studio, sim, home, inflict, picture }) => {
      const { param } = operationOf("device form's write");
      const form = {
        Type: "TVUMOForm",
        ClientWidth: 420,
        ClientHeight: 200,
        "Font.Color": "clBlack",
        "Font.Height": -12,
        "Font.Name": "Arial",
        "Font.Style": [],
        Children: [
          {
            Type: "TVSEdit",
            Name: "Watchdog",
            Left: 20,
            Top: 40,
            Width: 200,
            Height: 44,
            MemoryType: "mtEEprom",
            NumericType: "ntUnsigned",
            Scale: 1,
            SilentColor: "clRed",
            ParameterNr: param,
            ParamMaskStr: "FF00",
          },
        ],
      };
      const before = await formShows(sim);
      const window = await studio.open("dff", await home.writeForm("form.dff", form), ...unitOf(sim, "00:01"));
      const input = '[data-name="Watchdog"] input';
      const shown = () => window.page.$eval(input, (element) => (element as HTMLInputElement).value);
      await eventually(async () => expect(await shown()).toBe(before));
      await inflict();
      await window.page.click(input, { count: 3 });
      await window.page.keyboard.type(`${FORM_WRITES}\n`);
      // The page has settled once it shows what the unit holds, and a word of failure where the write was not taken.
      await settled(async () => {
        const [held, heldShown] = [await formHolds(sim), await formShows(sim)];
        const text = await window.text();
        const failed = FORM_FAILURE.test(text);
        expect({ shown: failed ? heldShown : await shown(), failed }).toEqual({
          shown: heldShown,
          failed: held !== FORM_WRITES,
        });
      });
      await window.screenshot(picture);
      const text = await window.text();
      // Beside its word of failure the field may still hold what was typed, which claims nothing of the unit.
      if (FORM_FAILURE.test(text)) return { success: false, text };
      return { success: (await shown()) === FORM_WRITES, text, shown: await shown() };
    },
    held: formHolds,
    shown: formShows,
    written: FORM_WRITES,
  },
};

function operationOf(name: string) {
  const found = table.operations.find((operation) => operation.name === name);
  if (found === undefined) throw new Error(`No such operation: ${name}`);
  return found as (typeof table.operations)[number] & Unit;
}

async function inflictOn(sim: Simulator, operation: string, fault: string) {
  const { unit, memory, param } = operationOf(operation);
  const found = table.faults.find((entry) => entry.name === fault);
  if (found === undefined) throw new Error(`No such fault: ${fault}`);
  for (const command of found.ctl) {
    await sim.control(command.replace("{unit}", unit).replace("{memory}", memory).replace("{param}", param.toString()));
  }
}

const rows = table.operations
  .filter((operation) => operation.program === "workbench")
  .flatMap((operation) =>
    Object.entries(operation.rows as Record<string, Expected & { "cannot happen"?: string }>)
      .filter(([, expected]) => expected["cannot happen"] === undefined)
      .map(([fault, expected]) => ({
        name: `${operation.name} / ${fault}`,
        operation: operation.name,
        fault,
        expected,
      })),
  );

test.for(rows)("$name: what the page says is what the unit holds", async (row, { studio, sim, home }) => {
  const rig = { studio, sim, home };
  const operation = operations[row.operation];
  if (operation === undefined) throw new Error(`The table's ${row.operation} has no rig here`);
  const report = await operation.run({
    ...rig,
    inflict: () => inflictOn(sim, row.operation, row.fault),
    picture: `truth-${row.name.replace(/\W+/g, "-")}`,
  });
  const held = await operation.held(rig.sim);
  const holdsWritten = held === operation.written;
  const context = `the page says "${report.text.slice(0, 300)}"; the unit holds ${held}`;

  expect(report.success, context).toBe(holdsWritten);
  const heldShown = await (operation.shown ?? operation.held)(sim);
  if (report.shown !== undefined) expect(report.shown, context).toBe(heldShown);
  const { reports, holds, names } = row.expected;
  if (reports !== "either") expect(report.success, context).toBe(reports === "success");
  if (holds !== "either") expect(holdsWritten, context).toBe(holds === "written");
  if (!report.success && names !== undefined) expect(report.text.toLowerCase(), context).toContain(names.toLowerCase());
});
