// The smoke configurator's "Write to VU:KORVEN" that is cut short, by the workbench's bus server or by the central
// unit, ends on the page in a failure that names the fault, never in a hang or a success; once the fault is gone,
// "Try again" writes the whole project. A word that the unit refuses is named, also when the unit then fails; the page
// says how many words went, and warns of an incomplete configuration only when some did. The configurator writes only
// over the network, so no adapter can be pulled.

import { largestProject, sampleProject } from "@/smoke-project/testing/projects";
import {
  answer,
  expectEepromToHold,
  LONG_TEST_MS,
  openWith,
  readProjectFile,
  waitForTransfer,
} from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, type Simulator, type Studio, test, vi } from "../../../workbench/frontend/tests/support";
import { cutServerConnections } from "./cutConnections";
import { holdWrite } from "./holdWrite";

vi.setConfig({ testTimeout: LONG_TEST_MS });

const SUCCESS = "Writing has completed successfully.";
const INCOMPLETE = "The unit may have an incomplete configuration";
/** The word that the write clears first and sets last, which the demo's central unit holds as 6ABB. */
const CHECKSUM_WORD = 263;
const NAMED = "These hold another value than the one written: EEPROM $0107";

type Fault = {
  what: string;
  inflict: (studio: Studio, sim: Simulator) => Promise<unknown>;
  /** The error's text on the page. */
  shows: string;
};

const faults: Fault[] = [
  {
    what: "the workbench's bus server drops the page",
    inflict: cutServerConnections,
    shows: "Internal VUMO server error",
  },
  {
    what: "the central unit drops the connection",
    // At its next command, which it takes and hangs up on, so that the close always falls while a reply is awaited:
    // closed between two commands, the connection would be reset by the next, which reads as an unreachable unit.
    inflict: (_, sim) => sim.control("drop 1"),
    shows: "Network error",
  },
];

test.for(faults)(
  "a write fails visibly when $what, and trying again writes it all",
  async (fault, { studio, sim, home }) => {
    // The largest project is 16,384 words, long enough to be cut short.
    const window = await openWith(studio, home, sim, largestProject());
    // Each reply comes late, which leaves time for the fault.
    await sim.control("delay 20");
    await window.click("Write to VU:KORVEN");
    await answer(window, "Continue");
    await window.page.waitForSelector('[role="progressbar"]:not([aria-valuenow="0"])');
    await fault.inflict(studio, sim);
    const failure = `Writing stopped due to a problem: ${fault.shows}`;
    expect(await waitForTransfer(window, failure, "Writing stopped", SUCCESS)).toBe(failure);
    await window.screenshot(`configurator-write-fault-${faults.indexOf(fault)}`);

    await sim.control("mend");
    await answer(window, "Try again");
    expect(await waitForTransfer(window, SUCCESS, "Writing stopped")).toBe(SUCCESS);
    await expectEepromToHold(sim, readProjectFile(home, "given.qxp"));
  },
);

/** The words with which the write begins: the two that switch the smoke task off, and the checksum that it voids. */
async function beginningOfWrite(sim: Simulator): Promise<string> {
  const smokeTask = await sim.control("read central eeprom 64 2");
  return `${smokeTask} ${await sim.control(`read central eeprom ${CHECKSUM_WORD - 1} 2`)}`;
}

/**
 * How a write that fails after some of its words reads, and what the unit then holds of the words with which it begins.
 */
test.for([
  {
    what: "silent from the first word",
    faults: ["silent central"],
    shows: [
      "Silent",
      "answered: 0 of",
      "It may hold the first write, which was sent without an answer that it was taken",
    ],
    incomplete: false,
    holds: "0001 0001 86A8 6ABB",
  },
  {
    what: "dropping the connection at the first word",
    faults: ["drop 1"],
    shows: [
      "Network error",
      "answered: 0 of",
      "It may hold the first write, which was sent without an answer that it was taken",
    ],
    incomplete: false,
    holds: "0001 0001 86A8 6ABB",
  },
  {
    what: "refusing a word and silent from the sixth",
    faults: [`protect central eeprom ${CHECKSUM_WORD}`, "silent-from central 6"],
    shows: ["Silent", "answered: 5 of", NAMED, "It may also hold the next write"],
    incomplete: true,
    holds: "0000 0000 0000 6ABB",
  },
  {
    what: "refusing a word and dropping the connection at the sixth",
    // Each word is written and read back: the sixth word is the eleventh command.
    faults: [`protect central eeprom ${CHECKSUM_WORD}`, "drop 11"],
    shows: ["Network error", "answered: 5 of", NAMED, "It may also hold the next write"],
    incomplete: true,
    holds: "0000 0000 0000 6ABB",
  },
  {
    what: "refusing a word and taking the rest",
    faults: [`protect central eeprom ${CHECKSUM_WORD}`],
    shows: ["Invalid value", NAMED],
    incomplete: true,
    holds: undefined,
  },
])(
  "a central unit $what: the page names the end, every refused word and how many went",
  async (row, { studio, sim, home }) => {
    const window = await openWith(studio, home, sim, sampleProject());
    await window.click("Write to VU:KORVEN");
    await window.page.waitForSelector('[role="dialog"] ::-p-aria([name="Continue"][role="button"])');
    // The page asks the unit what it is once more when the write is confirmed. Struck while the upload is held after
    // that, the faults are counted from its first word.
    const upload = await holdWrite(window, studio.serverAddress, "POST");
    await answer(window, "Continue");
    await upload.held;
    for (const fault of row.faults) await sim.control(fault);
    const uploaded = upload.release();
    const failure = `Writing stopped due to a problem: ${row.shows[0]}`;
    expect(await waitForTransfer(window, failure, "Writing stopped", SUCCESS)).toBe(failure);
    await uploaded;
    await upload.end();
    await window.screenshot(`configurator-write-then-${row.what.replace(/\W+/g, "-")}`);
    const text = await window.text();
    for (const shown of row.shows) expect(text).toContain(shown);
    expect(text.includes(INCOMPLETE), "the warning of an incomplete configuration").toBe(row.incomplete);
    if (row.holds !== undefined) expect(await beginningOfWrite(sim)).toBe(row.holds);
  },
);
