// An upload from the workbench's uploader that is cut short, by its own bus server, the central unit or the serial
// adapter, ends on the page in a failure that names the fault, never in a hang or a success; once the fault is gone
// the next upload writes the whole script.

import { LONG_TEST_MS } from "../../../workbench/frontend/tests/configurator/configurator";
import { expect, type Simulator, type Studio, test, vi } from "../../../workbench/frontend/tests/support";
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
    shows: "Central unit unreachable",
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
  expect(await sim.control(lastParam())).not.toBe("1234");

  await sim.control("mend");
  const port = await mend?.(sim);
  // Where the adapter came back under another name, a user opens the uploader again on that name; else retries.
  const again = port === undefined || port === sim.serial ? window : await open(port);
  await again.click(again === window ? "Retry" : "Continue");
  await again.waitForText("Writing has completed successfully.");
  expect(await sim.control(lastParam())).toBe("1234");
});
