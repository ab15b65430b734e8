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
import { holdWrite } from "./holdWrite";
import table from "./truth_table.json";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/** A row's outcome, as the table's "about" says. */
type Expected = {
  reports: "success" | "failure" | "either";
  holds: "written" | "old" | "neither" | "either";
  /** A text, or texts, that a failure must all contain. */
  names?: string | string[];
};
type Unit = { unit: string; memory: string; param: number };

/**
 * What the page says at the moment that it is asked. A page that keeps reading the unit after its operation has
 * ended also gives what it said while the write was under way, and what it says once the unit has been read again.
 */
type Report = {
  success: boolean;
  text: string;
  shown?: string;
  during?: Report;
  later?: Report;
  contradiction?: string;
};

type Rig = {
  studio: Studio;
  sim: Simulator;
  home: Home;
  inflict: () => Promise<void>;
};

type Operation = {
  /**
   * Runs the operation in its window, and inflicts the row's fault once the window has read the unit. Gives the window
   * once the operation has ended, and what its page says from then on.
   */
  run: (rig: Rig) => Promise<{ window: StudioWindow; report: () => Promise<Report> }>;
  /** What the unit holds, in the terms of `written`, and of `shown` where a page shows a value. */
  held: (sim: Simulator) => Promise<string>;
  /** What a window that shows the word should show, where that differs from `held`. */
  shown?: (sim: Simulator) => Promise<string>;
  written: string;
};

/** What the unit holds once the operation has ended, beside what it held before and what a taken write leaves. */
type Held = { value: string; old: string; written: string; shown: string; oldShown: string };

/**
 * The rules that a row breaks: a success only with the written value in the unit, a failure otherwise, no value that
 * the unit does not hold, and the row's own outcome.
 */
function brokenRules(expected: Expected, report: Report, held: Held): string[] {
  const broken: string[] = [];
  const holdsWritten = held.value === held.written;
  if (report.success !== holdsWritten) {
    broken.push(report.success ? "a success without the written value" : "a failure although the unit took the write");
  }
  if (report.shown !== undefined && report.shown !== held.shown) {
    broken.push(`a value that the unit does not hold: ${report.shown} where it holds ${held.shown}`);
  }
  if (expected.reports !== "either" && report.success !== (expected.reports === "success")) {
    broken.push(`the row's outcome is a ${expected.reports}`);
  }
  const holds = {
    written: holdsWritten,
    old: held.value === held.old,
    neither: !holdsWritten && held.value !== held.old,
    either: true,
  }[expected.holds];
  if (!holds) {
    broken.push(`the row's unit holds the ${expected.holds} value (before: ${held.old}, written: ${held.written})`);
  }
  // In any case, since a page may put the words at the start of a sentence or in a heading.
  const names = expected.names === undefined ? [] : [expected.names].flat();
  for (const name of report.success ? [] : names) {
    if (!report.text.toLowerCase().includes(name.toLowerCase())) broken.push(`the failure does not name "${name}"`);
  }
  if (report.contradiction !== undefined) {
    broken.push(report.contradiction);
  }
  // Before its answer, a write has neither failed nor succeeded: the page still shows what the unit held.
  const { during, later } = report;
  if (during !== undefined && during.shown !== held.oldShown) {
    const said = during.shown === undefined ? `"${during.text.slice(0, 200)}"` : during.shown;
    broken.push(`while the write was under way, ${said} where the unit held ${held.oldShown}`);
  }
  if (later !== undefined) {
    broken.push(...brokenRules(expected, later, held).map((rule) => `once the unit was read again, ${rule}`));
  }
  return broken;
}

const FAULT_NAMES = table.faults.map((fault) => fault.name);
const OUTCOMES = { reports: ["success", "failure", "either"], holds: ["written", "old", "neither", "either"] };

/** Whether a row's "names" is a text or a list of texts. */
function namesTexts(names: unknown): boolean {
  return (
    typeof names === "string" ||
    (Array.isArray(names) && names.length > 0 && names.every((name) => typeof name === "string"))
  );
}

/** What is amiss in an operation's rows: a fault without a row, a row of no fault, or an outcome that no rig knows. */
function flawsOf(operation: (typeof table.operations)[number]): string[] {
  const rows = operation.rows as Record<string, Record<string, unknown>>;
  const missing = FAULT_NAMES.filter((fault) => !(fault in rows)).map((fault) => `no row for "${fault}"`);
  const flaws = Object.entries(rows).flatMap(([fault, row]): string[] => {
    if (!FAULT_NAMES.includes(fault)) return [`a row for "${fault}", which is no fault of the table`];
    if ("cannot happen" in row) {
      return Object.keys(row).length === 1 && typeof row["cannot happen"] === "string"
        ? []
        : [`"${fault}" cannot happen, and then has no outcome`];
    }
    const unknown = Object.keys(row).filter((key) => !["reports", "holds", "names"].includes(key));
    return [
      ...Object.entries(OUTCOMES)
        .filter(([key, values]) => !values.includes(row[key] as string))
        .map(([key, values]) => `"${fault}" has no ${key} of ${values.join(", ")}`),
      ...(row.names === undefined || namesTexts(row.names) ? [] : [`"${fault}" names no text`]),
      ...unknown.map((key) => `"${fault}" has "${key}", which no rig reads`),
    ];
  });
  return [...missing, ...flaws].map((flaw) => `${operation.name}: ${flaw}`);
}

const PAGE_FAILURE = /stopped due to a problem[\s\S]*/;

/** A page shows what a write left in the unit well within this, in milliseconds. */
const SETTLE_MS = 15_000;

/** The rules broken once the page agrees with the unit, or once it has had its time to: then those that remain. */
async function settled(brokenNow: () => Promise<string[]>): Promise<string[]> {
  const deadline = Date.now() + SETTLE_MS;
  for (;;) {
    const broken = await brokenNow();
    if (broken.length === 0 || Date.now() > deadline) return broken;
    await new Promise((next) => setTimeout(next, 100));
  }
}

/** A transfer of these few words ends well within this, in milliseconds; one that does not has hung. */
const TRANSFER_MS = 60_000;

/** Waits until a transfer has ended, and gives what its page then says: the text that ended it, or the failure. */
async function transferred(window: StudioWindow, success: string, failure: string) {
  const ended = await Promise.race([
    waitForTransfer(window, success, failure),
    new Promise<string>((hung) => setTimeout(() => hung("the transfer did not end"), TRANSFER_MS)),
  ]);
  const report = async (): Promise<Report> => {
    const text = await window.text();
    if (ended !== success && ended !== failure) return { success: false, text: `${ended}: ${text}` };
    return { success: ended === success, text: ended === success ? ended : (text.match(PAGE_FAILURE)?.[0] ?? text) };
  };
  return { window, report };
}

const project = sampleProject();
const image = compileSmokeConfig(project);
const UPLOADED = "1234";
/** The field takes the high byte of a word whose low byte the demo's 00:01 has as 0. */
const FORM_WRITES = "37";
const DEMO_LOW_BYTE = 0;
/** How the form begins its words for a write that did not happen, did not hold, or is not known to have. */
const WRITE_FAILED = /^(Not written|Not known whether written): /;
/** What the field shows while the unit's value is not known, which claims no value. */
const UNKNOWN_SHOWN = ["?", ""];

/** The whole word where its low byte is no longer the demo's, as then the word was not stored as it was sent. */
async function formHolds(sim: Simulator): Promise<string> {
  const word = Number.parseInt(await sim.control("read 00:01 eeprom 3"), 16);
  return (word & 0xff) === DEMO_LOW_BYTE ? (word >> 8).toString() : `0x${word.toString(16)}`;
}

/** The page's reads of the unit, among the telegrams that the simulator lists: the form's one word is all it reads. */
function readsOf(telegrams: string): number {
  return telegrams.split("\n").filter((line) => line.startsWith("net ")).length;
}

/** The byte that the field shows. */
async function formShows(sim: Simulator): Promise<string> {
  return (Number.parseInt(await sim.control("read 00:01 eeprom 3"), 16) >> 8).toString();
}

const operations: Record<string, Operation> = {
  "configurator's write": {
    run: async ({ studio, sim, home, inflict }) => {
      const window = await openWith(studio, home, sim, project);
      await window.click("Write to VU:KORVEN");
      // The page asks the central unit what it is before the confirmation and again once it is answered. Struck while
      // the upload is held after that, the fault meets the write from its first word on, so that what the unit holds
      // does not depend on how far the write had got; a write cut short half-way is configuratorWriteFaults.test.ts.
      await window.page.waitForSelector('[role="dialog"] ::-p-aria([name="Continue"][role="button"])');
      const upload = await holdWrite(window, studio.serverAddress, "POST");
      await answer(window, "Continue");
      await upload.held;
      await inflict();
      const uploaded = upload.release();
      const ended = await transferred(window, "Writing has completed successfully.", "Writing stopped");
      await uploaded;
      await upload.end();
      return ended;
    },
    held: async (sim) => {
      // The unit clears the bit that hands the watchdog on once it has taken it, so the image's own word is read.
      const words = (await sim.control(`read central eeprom 0 ${image.length}`)).split(/\s+/);
      const holds = image.every(
        (word, param) => word === undefined || Number.parseInt(words[param] ?? "", 16) === word,
      );
      // Short of the image, the word of the row tells a write that was refused from one that was stored wrong.
      return holds ? "the image" : `another image, with ${words[operationOf("configurator's write").param]}`;
    },
    written: "the image",
  },
  uploader: {
    run: async ({ studio, sim, home, inflict }) => {
      const param = operationOf("uploader").param.toString(16).padStart(4, "0").toUpperCase();
      const script = home.write("one.cfg", `P${param} ${UPLOADED}\n`);
      const window = await studio.open("cfg", script, ...unitOf(sim, "00:01"));
      // Struck while the upload is held on its way to the bus and no read is under way, so that the upload's first
      // write is the first command to meet the fault.
      const upload = await holdWrite(window, studio.serverAddress, "POST");
      await window.click("Continue");
      await upload.held;
      await inflict();
      const uploaded = upload.release();
      const ended = await transferred(window, "Writing has completed successfully.", "stopped due to a problem");
      await uploaded;
      await upload.end();
      return ended;
    },
    held: (sim) => sim.control(`read 00:01 eeprom ${operationOf("uploader").param}`),
    written: UPLOADED,
  },
  "device form's write": {
    run: async ({ studio, sim, home, inflict }) => {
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
      const says = async (): Promise<Report> => {
        // The field and the bar under the form at one moment, since the page may change between two questions: a
        // failed write is said in the bar's message and in the field's hint, and nowhere else counts.
        const { bar, hint, value } = await window.page.$eval(input, (element) => ({
          bar: document.querySelector('footer [role="alert"]')?.textContent ?? "",
          hint: (element as HTMLInputElement).title,
          value: (element as HTMLInputElement).value,
        }));
        const text = `bar: "${bar}", field: ${value} "${hint}"`;
        const shown = UNKNOWN_SHOWN.includes(value) ? undefined : value;
        if (WRITE_FAILED.test(bar) !== WRITE_FAILED.test(hint)) {
          return { success: false, text, shown, contradiction: `the bar and the field disagree: ${text}` };
        }
        if (WRITE_FAILED.test(bar)) return { success: false, text: bar, shown };
        return { success: value === FORM_WRITES, text, shown: value };
      };
      await eventually(async () => expect(await shown()).toBe(before));
      // The form polls the word all along: the fault is struck while the page's write is held on its way to the bus
      // and no read is under way, so that the write is the first request to meet it.
      const write = await holdWrite(window, studio.serverAddress);
      await write.armed;
      await window.page.click(input, { count: 3 });
      await window.page.keyboard.type(`${FORM_WRITES}\n`);
      await write.held;
      await window.drawn();
      const during = await says();
      await inflict();
      await write.release();
      // The answer has reached the page, which may take a moment longer to show it.
      const outcome = await changedFrom(during, says);
      // The form has no end of its own: what it says once the unit has been read again must not take back the
      // write's own outcome.
      await sim.control("clear");
      // The reads that were held began before the answer, and reach the unit unless the server answers them with what
      // the write left it: only the reads after them went after the answer.
      const early = await write.end();
      await eventually(async () => expect(readsOf(await sim.control("telegrams"))).toBeGreaterThanOrEqual(early + 2));
      await window.drawn();
      const said = await says();
      // Those reads went after the write's answer: a value that they give other than the one written says that the
      // write was not taken, which the page must then say rather than that it is not known.
      const unknown = said.text.startsWith("Not known whether written");
      const later =
        unknown && said.shown !== undefined && said.shown !== FORM_WRITES
          ? { ...said, contradiction: `the unit was read to hold ${said.shown}, yet: ${said.text}` }
          : said;
      return { window, report: async () => ({ ...outcome, during, later }) };
    },
    held: formHolds,
    shown: formShows,
    written: FORM_WRITES,
  },
};

/** What the page says once it no longer says what it did, or once it has had its time to. */
async function changedFrom(before: Report, says: () => Promise<Report>): Promise<Report> {
  const claim = ({ success, shown, text }: Report) => `${success} ${shown} ${text}`;
  const deadline = Date.now() + SETTLE_MS;
  for (;;) {
    const now = await says();
    if (claim(now) !== claim(before) || Date.now() > deadline) return now;
    await new Promise((next) => setTimeout(next, 50));
  }
}

function operationOf(name: string) {
  const found = table.operations.find((operation) => operation.name === name);
  if (found === undefined) throw new Error(`No such operation: ${name}`);
  return found as (typeof table.operations)[number] & Unit;
}

/** The fault's control commands, with every placeholder filled in for the word that the operation writes. */
function commandsOf(operation: string, fault: string): string[] {
  const { unit, memory, param } = operationOf(operation);
  const values: Record<string, string> = { unit, memory, param: param.toString() };
  const found = table.faults.find((entry) => entry.name === fault);
  if (found === undefined) throw new Error(`No such fault: ${fault}`);
  return found.ctl.map((command) =>
    command.replace(/\{(\w+)\}/g, (placeholder, name: string) => {
      const value = values[name];
      if (value === undefined) throw new Error(`The fault ${fault} has ${placeholder}, which stands for nothing`);
      return value;
    }),
  );
}

// No fault of the table lets a module store a write whose answer is then lost, which a spoiled reply does: the form
// must not say that it was not written, and once a read gives the value, it was.
test("device form's write whose answer is lost after the module stored it: the page does not say that it failed to be written", async ({
  studio,
  sim,
  home,
}) => {
  const operation = operations["device form's write"];
  if (operation === undefined) throw new Error("The table's device form's write has no rig here");
  const { window, report } = await operation.run({
    studio,
    sim,
    home,
    inflict: async () => {
      await sim.control("corrupt 00:01 1");
    },
  });
  const { text, shown, later } = await report();
  await window.screenshot("truth-device-form-s-write-answer-lost");
  expect(await operation.held(sim)).toBe(operation.written);
  expect({ text, shown }).toEqual({ text: "Not known whether written: Invalid VUMO reply", shown: undefined });
  expect(later).toMatchObject({ success: true, shown: operation.written });
});

test("every operation of the table has one row for each fault, and each row an outcome", () => {
  expect(table.operations.flatMap(flawsOf)).toEqual([]);
});

/** Every fault, so that one that the table leaves out fails its row rather than going unrun. */
const rows = table.operations
  .filter((operation) => operation.program === "workbench")
  .flatMap((operation) =>
    FAULT_NAMES.map((fault) => ({
      name: `${operation.name} / ${fault}`,
      operation: operation.name,
      fault,
      expected: (operation.rows as Record<string, Expected | { "cannot happen": string } | undefined>)[fault],
    })),
  )
  .filter((row) => row.expected === undefined || !("cannot happen" in row.expected));

test.for(rows)("$name: what the page says is what the unit holds", async (row, { studio, sim, home }) => {
  const expected = row.expected as Expected | undefined;
  if (expected === undefined) throw new Error(`The table has no row for ${row.name}`);
  const operation = operations[row.operation];
  if (operation === undefined) throw new Error(`The table's ${row.operation} has no rig here`);
  const old = await operation.held(sim);
  const oldShown = operation.shown === undefined ? old : await operation.shown(sim);
  expect(old, "the unit holds the written value before the write").not.toBe(operation.written);

  const { window, report } = await operation.run({
    studio,
    sim,
    home,
    inflict: async () => {
      for (const command of commandsOf(row.operation, row.fault)) await sim.control(command);
    },
  });
  let context = "";
  const broken = await settled(async () => {
    const now = await report();
    const held = await operation.held(sim);
    const shown = operation.shown === undefined ? held : await operation.shown(sim);
    context = `the page says "${now.text.slice(0, 300)}"; the unit holds ${held}`;
    return brokenRules(expected, now, { value: held, old, written: operation.written, shown, oldShown });
  });
  await window.screenshot(`truth-${row.name.replace(/\W+/g, "-")}`);
  expect(broken, context).toEqual([]);
});
