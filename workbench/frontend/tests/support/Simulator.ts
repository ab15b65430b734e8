import { z } from "zod";
import type { Home } from "./Home";
import { programPath, Running, run } from "./programs";

const StartLine = z.object({ serial: z.string(), net: z.string(), control: z.string() });

/** A simulated building. */
export class Simulator {
  /** The arguments are those of `vumo-sim`: a scenario and options. Without any it serves the demo building. */
  static async start(home: Home, ...args: string[]): Promise<Simulator> {
    const program = new Running("vumo-sim", args, { env: home.env, cwd: home.folder });
    const { serial, net, control } = StartLine.parse(JSON.parse(await program.readLine()));
    return new Simulator(program, serial, net, control);
  }

  private constructor(
    private readonly program: Running,
    /** The serial port's name. */
    readonly serial: string,
    /** The central unit's address and port. */
    readonly net: string,
    private readonly controlAddress: string,
  ) {}

  /** Sends a command such as "smoke 00:01 on" and gives its output; `vumo-sim ctl help` lists them. */
  control(command: string): Promise<string> {
    return run(programPath("vumo-sim"), ["ctl", "--control", this.controlAddress, command]);
  }

  async stop(): Promise<void> {
    await this.program.stop();
  }
}
