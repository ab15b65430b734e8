// The smoke configurator's "Write to VU:KORVEN" that is cut short, by the workbench's bus server or by the central
// unit, ends on the page in a failure that names the fault, never in a hang or a success; once the fault is gone,
// "Try again" writes the whole project. The configurator writes only over the network, so no adapter can be pulled.

import { largestProject } from "@/smoke-project/testing/projects";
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

vi.setConfig({ testTimeout: LONG_TEST_MS });

const SUCCESS = "Writing has completed successfully.";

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
