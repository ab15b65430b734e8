import { once } from "node:events";
import { type AddressInfo, connect, createServer, type Socket } from "node:net";
import puppeteer, { type Browser, type Page } from "puppeteer-core";
import { z } from "zod";
import { windowsOf } from "./display";
import type { Home } from "./Home";
import { eventually, lineReader, PATIENCE_MS, Running } from "./programs";
import { StudioWindow } from "./StudioWindow";

const GREETING = "vumo-command-link";

const StartLine = z.object({ auth_token: z.string(), cli_server: z.string(), vumo_server: z.string() });

export type StudioOptions = {
  /** The user's locale, "en_US" unless given. */
  locale?: string;
  /** Pages to show in place of the embedded ones; see `serveTestPages`. */
  pagesUrl?: string;
};

/**
 * An address for the web engine's debugger, which cannot choose a port by itself. A port that was only found free might
 * be taken before the engine starts, so it stays held on the usual loopback address and is lent out on another.
 */
async function reserveAddress(): Promise<{ address: string; release: () => void }> {
  const holder = createServer().listen(0, "127.0.0.1");
  await once(holder, "listening");
  return { address: `127.0.0.222:${(holder.address() as AddressInfo).port}`, release: () => holder.close() };
}

/** The real workbench, driven through its command server as the field app drives it. */
export class Studio {
  static async start(home: Home, { locale = "en_US", pagesUrl }: StudioOptions = {}): Promise<Studio> {
    const { address: debuggerAddress, release } = await reserveAddress();
    const env = {
      ...home.env,
      LC_ALL: `${locale}.UTF-8`,
      LANGUAGE: "",
      QTWEBENGINE_REMOTE_DEBUGGING: debuggerAddress,
      VUMO_PAGES_URL: pagesUrl,
    };
    const name = pagesUrl ? "vumo-studio-dev" : "vumo-studio";
    const program = new Running(name, ["server", "start"], { env, cwd: home.folder });
    program.exitCode.then(release, release);
    const started = StartLine.parse(JSON.parse(await program.readLine()));
    const socket = connect(Number(started.cli_server.split(":")[1]), "127.0.0.1");
    // A lost connection fails the command that waits for its reply.
    socket.on("error", () => socket.destroy());
    socket.write(`${GREETING}\n`);
    return new Studio(home, program, socket, debuggerAddress, started.vumo_server, started.auth_token);
  }

  private readonly readReply: () => Promise<string>;
  private readonly windows: StudioWindow[] = [];
  private browser?: Browser;
  private killed = false;

  private constructor(
    private readonly home: Home,
    readonly program: Running,
    private readonly socket: Socket,
    private readonly debuggerAddress: string,
    readonly serverAddress: string,
    readonly authToken: string,
  ) {
    this.readReply = lineReader(socket, "The command server");
  }

  /** Sends a command that has no reply: "window close" or "server stop". Files are relative to the home. */
  tell(...words: string[]): void {
    this.socket.write(`${words.map((word) => `"${word}"`).join(" ")}\n`);
  }

  ask(...words: string[]): Promise<string> {
    this.tell(...words);
    return this.readReply();
  }

  async labels(): Promise<string[]> {
    return JSON.parse(await this.ask("window", "list"));
  }

  /** Opens a window, such as `open("log", "--net", sim.net, "--central")`, and waits until it is shown. One at a time. */
  async open(...words: string[]): Promise<StudioWindow> {
    const before = await windowsOf(this.program.pid);
    const label = await this.ask(...words);
    if (!/^\d+$/.test(label)) {
      throw new Error(label);
    }
    const id = await eventually(async () => {
      const added = (await windowsOf(this.program.pid)).find((shown) => !before.includes(shown));
      if (added === undefined) {
        throw new Error(`Window ${label} is not shown. ${this.program.errors}`);
      }
      return added;
    });
    const window = new StudioWindow(label, await eventually(() => this.newPage()), id, this.program.pid);
    this.windows.push(window);
    return window;
  }

  log(name: "low_level_vumo" | "vumo_server" | "error" | "full" | "frontend"): string {
    return this.home.read(`data/vumo/vumo-studio/logs/${name}.log`);
  }

  /** Ends it at once, as a crash or a power cut would; `stop` then has nothing left to do. */
  async kill(): Promise<void> {
    this.killed = true;
    await this.browser?.disconnect();
    process.kill(this.program.pid ?? 0, "SIGKILL");
    await this.program.exitCode;
    this.socket.destroy();
  }

  /** Ends it without asking its windows. Rejects unless it ends well, so a crash fails the test that caused it. */
  async stop(): Promise<void> {
    if (this.killed) {
      return;
    }
    await this.browser?.disconnect();
    const code = await this.program.stop();
    this.socket.destroy();
    if (code !== 0) {
      throw new Error(`The workbench ended with ${code ?? "a signal"}. ${this.program.errors}`);
    }
  }

  private async newPage(): Promise<Page> {
    this.browser ??= await puppeteer.connect({ browserURL: `http://${this.debuggerAddress}`, defaultViewport: null });
    const page = (await this.browser.pages()).find((each) => this.windows.every((known) => known.page !== each));
    if (page === undefined) {
      throw new Error("The window has no page");
    }
    page.setDefaultTimeout(PATIENCE_MS);
    return page;
  }
}
