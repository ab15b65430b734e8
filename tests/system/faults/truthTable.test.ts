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
  test,
  vi,
} from "../../../workbench/frontend/tests/support";
import table from "./truth_table.json";

vi.setConfig({ testTimeout: LONG_TEST_MS });

type Expected = { reports?: "success" | "failure" | "either"; holds?: "written" | "old" | "either"; names?: string };
type Unit = { unit: string; memory: string; param: number };

/** What the page says once the operation has ended. */
type Report = { success: boolean; text: string; shown?: string };

type Operation = {
  /** Runs the operation in its window, with the fault already inflicted. */
  run: (rig: { studio: Studio; sim: Simulator; home: Home }) => Promise<Report>;
  /** What the unit holds, in the terms of `written`, and of `shown` where a page shows a value. */
  held: (sim: Simulator) => Promise<string>;
  written: string;
};

const PAGE_FAILURE = /stopped due to a problem[^]*/;

/** A transfer of these few words ends well within this, in milliseconds; one that does not has hung. */
const TRANSFER_MS = 60_000;

/** The text that ended a transfer, and the rest of its sentence where it failed; a hang is a failure too. */
async function outcomeOf(window: Awaited<ReturnType<Studio["open"]>>, success: string, failure: string) {
  const ended = await Promise.race([
    waitForTransfer(window, success, failure),
    new Promise<string>((hung) => setTimeout(() => hung("the transfer did not end"), TRANSFER_MS)),
  ]);
  const text = await window.text();
  if (ended !== success && ended !== failure) return { success: false, text: `${ended}: ${text}` };
  return { success: ended === success, text: ended === success ? ended : (text.match(PAGE_FAILURE)?.[0] ?? text) };
}

const project = sampleProject();
const image = compileSmokeConfig(project);
const UPLOADED = "1234";

const operations: Record<string, Operation> = {
  "configurator's write": {
    run: async ({ studio, sim, home }) => {
      const window = await openWith(studio, home, sim, project);
      await window.click("Write to VU:KORVEN");
      await answer(window, "Continue");
      return outcomeOf(window, "Writing has completed successfully.", "Writing stopped");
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
    run: async ({ studio, sim, home }) => {
      const param = operationOf("uploader").param.toString(16).padStart(4, "0").toUpperCase();
      const script = home.write("one.cfg", `P${param} ${UPLOADED}\n`);
      const window = await studio.open("cfg", script, ...unitOf(sim, "00:01"));
      await window.click("Continue");
      return outcomeOf(window, "Writing has completed successfully.", "stopped due to a problem");
    },
    held: (sim) => sim.control(`read 00:01 eeprom ${operationOf("uploader").param}`),
    written: UPLOADED,
  },
  "device form's write": {
    run: async ({ studio, sim, home }) => {
      const { param } = operationOf("device form's write");
      const form = {
        Type: "TVUMOForm",
        ClientWidth: 420,
        ClientHeight: 200,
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
            ParameterNr: param,
            ParamMaskStr: "FF00",
          },
        ],
      };
      await sim.control(`mend`);
      const window = await studio.open("dff", await home.writeForm("form.dff", form), ...unitOf(sim, "00:01"));
      const input = '[data-name="Watchdog"] input';
      await window.page.waitForFunction(
        (selector) => document.querySelector<HTMLInputElement>(selector)?.value === "0",
        {},
        input,
      );
      await inflictOn(sim, "device form's write", currentFault);
      await window.page.click(input, { count: 3 });
      await window.page.keyboard.type("30\n");
      // The page has settled once it shows what the unit holds, and a word of failure where the write was not taken.
      const held = await operations["device form's write"]!.held(sim);
      const shown = () => window.page.$eval(input, (element) => (element as HTMLInputElement).value);
      await eventually(async () => {
        const text = await window.text();
        expect({ shown: await shown(), failed: /fail/i.test(text) }).toEqual({ shown: held, failed: held !== "30" });
      }).catch(() => undefined);
      const text = await window.text();
      return { success: !/fail/i.test(text) && (await shown()) === "30", text, shown: await shown() };
    },
    held: async (sim) => (Number.parseInt(await sim.control("read 00:01 eeprom 3"), 16) >> 8).toString(),
    written: "30",
  },
};

function operationOf(name: string) {
  const found = table.operations.find((operation) => operation.name === name);
  if (found === undefined) throw new Error(`No such operation: ${name}`);
  return found as (typeof table.operations)[number] & Unit;
}

/** Set by the row that runs: the form inflicts its fault itself, once its page has read the unit. */
let currentFault = "none";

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
  const operation = operations[row.operation]!;
  currentFault = row.fault;
  if (row.operation !== "device form's write") {
    await inflictOn(rig.sim, row.operation, row.fault);
  }
  const report = await operation.run(rig);
  const held = await operation.held(rig.sim);
  const holdsWritten = held === operation.written;
  const context = `the page says "${report.text.slice(0, 300)}"; the unit holds ${held}`;

  expect(report.success, context).toBe(holdsWritten);
  if (report.shown !== undefined) expect(report.shown, context).toBe(held);
  const { reports, holds, names } = row.expected;
  if (reports !== "either") expect(report.success, context).toBe(reports === "success");
  if (holds !== "either") expect(holdsWritten, context).toBe(holds === "written");
  if (!report.success && names !== undefined) expect(report.text, context).toContain(names);
});
