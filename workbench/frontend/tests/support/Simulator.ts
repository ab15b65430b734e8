import { z } from "zod";
import type { Home } from "./Home";
import { programPath, Running, run } from "./programs";

const StartLine = z.object({ serial: z.string(), link: z.string(), net: z.string(), control: z.string() });

/**
 * The workbench's server answers a read from its cache while the answer is younger than this, in milliseconds, and a
 * read that had to wait behind another bus operation while it is younger than the second.
 */
const SERVER_CACHE_AGE_MS = 250;
const SERVER_CACHE_AGE_AFTER_WAITING_MS = 5000;
/** The commands that only ask, and change nothing that a unit answers. */
const QUERIES = new Set(["help", "list", "read", "telegrams", "commands", "writes", "clear"]);

/** A simulated building. */
export class Simulator {
  /** The arguments are those of `vumo-sim`: a scenario and options. Without any it serves the demo building. */
  static async start(home: Home, ...args: string[]): Promise<Simulator> {
    const program = new Running("vumo-sim", args, { env: home.env, cwd: home.folder });
    const { serial, link, net, control } = StartLine.parse(JSON.parse(await program.readLine()));
    return new Simulator(program, serial, link, net, control);
  }

  private constructor(
    private readonly program: Running,
    /** The serial port's name, as the lists of ports show it. */
    readonly serial: string,
    /**
     * A name of the serial port that still holds once the adapter is plugged in again, as a USB adapter's stable name
     * does: the device itself may come back under another name, since a freed one can go to another simulator.
     */
    readonly serialLink: string,
    /** The central unit's address and port. */
    readonly net: string,
    private readonly controlAddress: string,
  ) {}

  /**
   * Sends a command such as "smoke 00:01 on" and gives its output; `vumo-sim ctl help` lists them. A command that
   * changes the building returns once a read that reaches the server with the bus free is sent to the unit. A read
   * that waits behind another bus operation, as a page's reads do behind each other or behind the server's scan, may
   * still rightly be answered with what the unit said before the change: a test that reads such a word again polls
   * until what the unit now holds shows, or calls `outlastServerCache` where the page reads only once.
   */
  async control(command: string): Promise<string> {
    const output = await run(programPath("vumo-sim"), ["ctl", "--control", this.controlAddress, command]);
    if (!QUERIES.has(command.split(" ")[0] ?? "")) {
      await new Promise((expired) => setTimeout(expired, SERVER_CACHE_AGE_MS + 10));
    }
    return output;
  }

  /**
   * Waits until no answer that the server had before the last change is given any more, to any read: for a page that
   * reads a unit once, such as a transfer, where polling would mean doing it again.
   */
  async outlastServerCache(): Promise<void> {
    await new Promise((expired) => setTimeout(expired, SERVER_CACHE_AGE_AFTER_WAITING_MS + 10));
  }

  async stop(): Promise<void> {
    await this.program.stop();
  }
}
