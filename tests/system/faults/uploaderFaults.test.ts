// An upload from the workbench's uploader that is cut short, by its own bus server, the central unit or the serial
// adapter, ends on the page in a failure that names the fault, never in a hang or a success; once the fault is gone
// the next upload writes the whole script. A write that the unit refuses fails the upload too, and names its parameter,
// also when the unit then fails; the page says how many writes went, and warns of a partial write only when some did. A
// script that the server refuses reaches no unit, and the page says what is wrong with the file. Every failure card
// fits the window, in either language: its buttons stay in view, and only a text too long for it scrolls.

import { LONG_TEST_MS } from "../../../workbench/frontend/tests/configurator/configurator";
import {
  expect,
  type Simulator,
  type Studio,
  type StudioWindow,
  test,
  vi,
} from "../../../workbench/frontend/tests/support";
import { cutServerConnections } from "./cutConnections";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/** Sets 400 parameters from 0x400 on to 0x1234: long enough to be cut short. */
const FIRST_PARAM = 0x400;
const PARAMS = 400;
const SCRIPT = Array.from({ length: PARAMS }, (_, index) => {
  const param = (FIRST_PARAM + index).toString(16).padStart(4, "0");
  return `P${param} 1234\n`;
}).join("");
/** The script's last parameter, which only a whole upload writes. */
const lastParam = () => `read 00:01 eeprom ${FIRST_PARAM + PARAMS - 1}`;
const PARTIAL_WRITE = "If a partial write occurred";

/**
 * Slower replies leave time for the fault. A pty is not slowed by its baud rate, but the wait for a reply grows with
 * it, and at the lowest rate the delay stays well within that wait.
 */
const LINES = {
  net: { options: (address: string) => ["--net", address], delayMs: 20 },
  serial: { options: (port: string) => ["--serial", port, "--baud", "300"], delayMs: 10 },
};

type Fault = {
  what: string;
  bus: "net" | "serial";
  inflict: (studio: Studio, sim: Simulator) => Promise<unknown>;
  /** The error's text on the page. */
  shows: string;
  /** Ends the fault, and gives the serial port, which a plugged adapter may have under another name. */
  mend?: (sim: Simulator) => Promise<string>;
};

const faults: Fault[] = [
  {
    what: "the workbench's bus server drops the page",
    bus: "net",
    inflict: cutServerConnections,
    shows: "Internal VUMO server error",
  },
  {
    what: "the central unit drops the connection",
    bus: "net",
    // At its next command, which it takes and hangs up on, so that the close always falls while a reply is awaited:
    // closed between two commands, the connection would be reset by the next, which reads as an unreachable unit.
    inflict: (_, sim) => sim.control("drop 1"),
    shows: "Network error",
  },
  {
    what: "the adapter is pulled",
    bus: "serial",
    inflict: (_, sim) => sim.control("adapter unplug"),
    shows: "Serial adapter unreachable",
    mend: (sim) => sim.control("adapter plug"),
  },
];

test.for(faults)("an upload fails visibly when $what, and the next one works", async (fault, { studio, sim, home }) => {
  const { bus, inflict, shows, mend } = fault;
  const script = home.write("long.cfg", SCRIPT);
  const open = (port: string) => studio.open("cfg", script, ...LINES[bus].options(port), "--vumo-addr", "00:01");
  const window = await open(bus === "net" ? sim.net : sim.serial);
  await sim.control(`delay ${LINES[bus].delayMs}`);
  await window.click("Continue");
  await window.page.waitForSelector('[role="progressbar"]:not([aria-valuenow="0"])');
  await inflict(studio, sim);
  await window.waitForText(`Writing has been stopped due to a problem: "${shows}"`);
  await window.screenshot(`uploader-fault-${faults.indexOf(fault)}`);
  expect(await window.text()).toContain(PARTIAL_WRITE);
  expect(await sim.control(lastParam())).not.toBe("1234");

  await sim.control("mend");
  const port = await mend?.(sim);
  // Where the adapter came back under another name, a user opens the uploader again on that name; else retries.
  const again = port === undefined || port === sim.serial ? window : await open(port);
  await again.click(again === window ? "Retry" : "Continue");
  await again.waitForText("Writing has completed successfully.");
  expect(await sim.control(lastParam())).toBe("1234");
});

/** Opens the uploader on a unit (00:01 unless given) over the network with the script as a file, and starts the upload. */
async function startUpload(studio: Studio, sim: Simulator, file: string, unit = "00:01"): Promise<StudioWindow> {
  const which = unit === "central" ? ["--central"] : ["--vumo-addr", unit];
  const window = await studio.open("cfg", file, ...LINES.net.options(sim.net), ...which);
  await window.click("Continue");
  return window;
}

/**
 * Three words from 0x400 on. The server closes the script with the unit's restart, whose answer tells nothing, and a
 * raw script without one, so that either way three writes are judged.
 */
const SHORT_SCRIPT = "P0400 1234 1234 1234\n";
const RAW_SCRIPT = `#@raw\n${SHORT_SCRIPT}`;
/** Sets parameter 18 too, which the server clears before the script's first write. */
const CLEARING_SCRIPT = `P0012 0000\n${SHORT_SCRIPT}`;

// The first, a middle and the last write of the file, before the server's closing restart and without one, to a module
// and to the central unit, whose writes the server judges by its own route.
test.for([
  { fault: "protect", script: SHORT_SCRIPT, param: 0x400, holds: "0000 1234 1234", unit: "00:01" },
  { fault: "protect", script: SHORT_SCRIPT, param: 0x401, holds: "1234 0000 1234", unit: "00:01" },
  { fault: "misstore", script: SHORT_SCRIPT, param: 0x401, holds: "1234 1235 1234", unit: "00:01" },
  { fault: "misstore", script: SHORT_SCRIPT, param: 0x402, holds: "1234 1234 1235", unit: "00:01" },
  { fault: "protect", script: RAW_SCRIPT, param: 0x402, holds: "1234 1234 0000", unit: "00:01" },
  { fault: "protect", script: SHORT_SCRIPT, param: 0x401, holds: "1234 0000 1234", unit: "central" },
  { fault: "misstore", script: SHORT_SCRIPT, param: 0x402, holds: "1234 1234 1235", unit: "central" },
])(
  "a write that $unit refuses ($fault $param) fails the upload, and names its parameter",
  async ({ fault, script, param, holds, unit }, { studio, sim, home }) => {
    await sim.control(`${fault} ${unit} eeprom ${param}`);
    const window = await startUpload(studio, sim, home.write("short.cfg", script), unit);
    await window.waitForText(`Writing has been stopped due to a problem: "The unit refused 1 of the file's 3 writes"`);
    await window.waitForText(`These hold another value than the one written: EEPROM $0${param.toString(16)}`);
    expect(await window.text()).toContain(PARTIAL_WRITE);
    await window.screenshot(`uploader-refused-${unit.replace(":", "")}-${fault}-${param.toString(16)}`);
    expect(await sim.control(`read ${unit} eeprom 1024 3`)).toBe(holds);

    await sim.control("mend");
    await window.click("Retry");
    await window.waitForText("Writing has completed successfully.");
    expect(await sim.control(`read ${unit} eeprom 1024 3`)).toBe("1234 1234 1234");
  },
);

/** How a failure after some of the three writes of SHORT_SCRIPT reads, and what the unit then holds. */
test.for([
  {
    what: "silent from the first write",
    faults: ["silent 00:01"],
    shows: ["Silent", "Writes of the file that the unit answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "0000 0000 0000",
  },
  {
    what: "dropped at the first write",
    faults: ["drop 1"],
    shows: ["Network error", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "0000 0000 0000",
  },
  {
    what: "answering the first write, which it takes, too late",
    serial: true,
    // Far past the wait for a reply at 300 baud (its request's time on the wire and 55 ms), so that a loaded machine
    // cannot bring the reply within it.
    faults: ["late 00:01 2000 1"],
    shows: ["Silent", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "1234 0000 0000",
  },
  {
    what: "refusing the second write and silent from the third",
    faults: ["protect 00:01 eeprom 1025", "silent-from 00:01 3"],
    shows: [
      "Silent",
      "answered: 2 of 3.",
      "These hold another value than the one written: EEPROM $0401",
      "It may also hold the next write",
    ],
    partial: true,
    holds: "1234 0000 0000",
  },
  {
    what: "refusing the second write and dropped at the third",
    faults: ["protect 00:01 eeprom 1025", "drop 3"],
    shows: ["Network error", "answered: 2 of 3.", "EEPROM $0401", "It may also hold the next write"],
    partial: true,
    holds: "1234 0000 0000",
  },
  {
    what: "silent from the closing restart",
    faults: ["silent-from 00:01 4"],
    shows: ["Silent", "answered: 3 of 3.", "It did not answer the restart that follows the file's writes"],
    partial: false,
    holds: "1234 1234 1234",
  },
  // A module that stores the write and then shorts the bus holds what the card must not pass over.
  {
    what: "shorting the bus as it stores the first write",
    faults: ["short-on 00:01 eeprom 1024"],
    shows: ["Bus shorted", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "1234 0000 0000",
  },
  {
    what: "shorting the bus as it stores the second write",
    faults: ["short-on 00:01 eeprom 1025"],
    shows: ["Bus shorted", "answered: 1 of 3.", "It may also hold the next write"],
    partial: true,
    holds: "1234 1234 0000",
  },
  // Answers that cannot be read, to a write that the module stored.
  {
    what: "answering the first write, which it takes, with a broken checksum",
    faults: ["corrupt 00:01 1"],
    shows: ["Invalid VUMO reply", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "1234 0000 0000",
  },
  {
    what: "answering together with a second module at its address",
    faults: ["double 00:01"],
    shows: ["Bus error / double addressing", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "1234 0000 0000",
  },
  // A short may strike once the module has stored the write, so the card cannot tell it from one that struck before.
  {
    what: "on a shorted bus",
    faults: ["short ground"],
    shows: ["Bus shorted", "answered: 0 of 3.", "It may hold the first write"],
    partial: false,
    holds: "0000 0000 0000",
  },
  // The server's clearing is no write of the file, but the unit may hold it.
  {
    what: "silent from the clearing that the server adds",
    script: CLEARING_SCRIPT,
    faults: ["silent 00:01"],
    shows: ["Silent", "answered: 0 of 4.", "It may hold RAM $0012 = 0: the server clears that word"],
    hides: ["It may hold the first write"],
    partial: false,
    holds: "0000 0000 0000",
  },
] satisfies {
  what: string;
  serial?: boolean;
  script?: string;
  faults: string[];
  shows: string[];
  hides?: string[];
  partial: boolean;
  holds: string;
}[])(
  "a unit $what: the page names the end, every refused write and how many went",
  async ({ what, serial, script = SHORT_SCRIPT, faults, shows, hides = [], partial, holds }, { studio, sim, home }) => {
    const bus = serial ? LINES.serial.options(sim.serial) : LINES.net.options(sim.net);
    const window = await studio.open("cfg", home.write("short.cfg", script), ...bus, "--vumo-addr", "00:01");
    await window.page.waitForSelector('::-p-aria([name="Continue"][role="button"])');
    // Counted from here, so that they fall on the writes of the upload.
    for (const fault of faults) await sim.control(fault);
    await window.click("Continue");
    await window.waitForText(`Writing has been stopped due to a problem: "${shows[0]}"`);
    await window.screenshot(`uploader-then-${what.replace(/\W+/g, "-")}`);
    expect(await sim.control("read 00:01 eeprom 1024 3")).toBe(holds);
    const text = await window.text();
    for (const shown of shows) expect(text).toContain(shown);
    for (const hidden of hides) expect(text).not.toContain(hidden);
    expect(text.includes(PARTIAL_WRITE), "the warning of a partial write").toBe(partial);
  },
);

test.for([
  {
    what: "a truncated value",
    script: "P0400 12",
    shows: "The file cannot be read: EOF encountered while reading parameter value",
  },
  {
    what: "a position out of range",
    script: "P3FFF 0001 0002",
    shows: "The file writes past the last parameter, $3FFF",
  },
  { what: "no value", script: "# nothing to write\n", shows: "The file holds no values to write" },
  { what: "too many values", script: `P0400 ${"1234 ".repeat(500_000)}`, shows: "The file is too large to write" },
])(
  "a file with $what is refused with its own error, and reaches no unit",
  async ({ what, script, shows }, { studio, sim, home }) => {
    await sim.control("clear");
    const window = await startUpload(studio, sim, home.write("bad.cfg", script));
    await window.waitForText(`Writing has been stopped due to a problem: "${shows}"`);
    await window.screenshot(`uploader-file-${what.replaceAll(" ", "-")}`);
    const text = await window.text();
    expect(text).not.toContain(PARTIAL_WRITE);
    expect(text).not.toContain("Retry");
    expect(await sim.control("writes")).toBe("");
    await window.click("Close");
    await window.closed();
  },
);

/** Writes from 0x400 on: the long list of refused writes, and cards that are long in either language. */
const wordsScript = (words: number) => `P0400 ${"1234 ".repeat(words)}\n`;
const protectWords = (words: number) =>
  Array.from({ length: words }, (_, index) => `protect 00:01 eeprom ${FIRST_PARAM + index}`);

type Card = {
  what: string;
  script: string;
  /** Given before Continue is clicked, so that counts fall on the writes of the upload. */
  faults: string[];
  /** Struck once the upload is under way. */
  during?: (studio: Studio) => Promise<unknown>;
};

const cards: Card[] = [
  { what: "a long list of refused writes", script: wordsScript(20), faults: protectWords(20) },
  {
    what: "refused writes then silence",
    script: wordsScript(20),
    faults: [...protectWords(14), "silent-from 00:01 16"],
  },
  { what: "a file error", script: "P0400 12", faults: [] },
  { what: "an internal error", script: SCRIPT, faults: ["delay 20"], during: cutServerConnections },
];

test.for(["en_US", "sv_SE"].flatMap((locale) => cards.map((card) => ({ locale, ...card }))))(
  "a failure card for $what fits the window in $locale",
  async ({ locale, what, script, faults, during }, { startStudio, sim, home }) => {
    const studio = await startStudio({ locale });
    const file = home.write("card.cfg", script);
    const window = await studio.open("cfg", file, ...LINES.net.options(sim.net), "--vumo-addr", "00:01");
    await window.page.waitForSelector("button");
    for (const fault of faults) await sim.control(fault);
    await window.click(locale === "sv_SE" ? "Fortsätt" : "Continue");
    if (during) {
      await window.page.waitForSelector('[role="progressbar"]:not([aria-valuenow="0"])');
      await during(studio);
    }
    await window.page.waitForSelector('h2[data-type="error"]');
    await window.screenshot(`uploader-card-${locale}-${what.replaceAll(" ", "-")}`);
    // The window never scrolls; the card's buttons lie wholly inside it, and only a text too long for it scrolls.
    const layout = await window.page.evaluate(() => {
      const scrolls = (element: Element) => element.scrollHeight > element.clientHeight;
      const lowest = Math.max(
        ...[...document.querySelectorAll("button")].map((button) => button.getBoundingClientRect().bottom),
      );
      const text = document.querySelector("h2 + div");
      return {
        windowScrolls: [...document.querySelectorAll("*")].some(
          (element) => element !== text && scrolls(element) && getComputedStyle(element).overflowY !== "visible",
        ),
        buttonsInView: lowest <= document.documentElement.clientHeight,
        textScrolls: text !== null && scrolls(text),
      };
    });
    expect(layout).toMatchObject({ windowScrolls: false, buttonsInView: true });
    if (!what.includes("refused")) expect(layout.textScrolls, "a needless scrollbar").toBe(false);
  },
);
