import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { eventually, programPath, run } from "./programs";

/** A new user with empty settings. The programs of one test share it, and have it as their working directory. */
export class Home {
  readonly folder = mkdtempSync(join(tmpdir(), "vumo-"));
  readonly env: NodeJS.ProcessEnv = {
    ...process.env,
    HOME: this.folder,
    XDG_CONFIG_HOME: this.path("config"),
    XDG_DATA_HOME: this.path("data"),
    XDG_CACHE_HOME: this.path("cache"),
    XDG_STATE_HOME: this.path("state"),
    XDG_RUNTIME_DIR: this.path("run"),
    PATH: `${this.path("bin")}:${process.env.PATH}`,
    // Qt's own dialogs, whatever desktop the tests are started from.
    XDG_CURRENT_DESKTOP: "",
    QT_QPA_PLATFORMTHEME: "",
  };

  constructor() {
    mkdirSync(this.path("run"), { mode: 0o700 });
    chmodSync(this.write("bin/xdg-open", '#!/bin/sh\nprintf "%s\\n" "$1" >>"$HOME/opened"\n'), 0o755);
  }

  path(name: string): string {
    return join(this.folder, name);
  }

  /** Writes a file, with the folders that it needs, and gives its path. */
  write(name: string, contents: string | Uint8Array): string {
    mkdirSync(dirname(this.path(name)), { recursive: true });
    writeFileSync(this.path(name), contents);
    return this.path(name);
  }

  /** Writes a device form file from its source, as workbench/app/dff_writer/source.hpp describes it. */
  async writeForm(name: string, source: object): Promise<string> {
    await run(programPath("vumo-dff-writer"), [this.write(`${name}.json`, JSON.stringify(source)), this.path(name)]);
    return this.path(name);
  }

  read(name: string): string {
    return readFileSync(this.path(name), "utf8");
  }

  /** The addresses and folders that were handed to the desktop so far. */
  opened(): string[] {
    return existsSync(this.path("opened")) ? this.read("opened").split("\n").slice(0, -1) : [];
  }

  /**
   * Removes the home once no program runs in it. A program that another started, such as the workbench of Field
   * Manager, may end after it, and Qt writes its settings on the way out: removed earlier, the folder would come back.
   */
  async remove(): Promise<void> {
    await eventually(() => {
      const running = this.programsRunningHere();
      if (running.length > 0) {
        throw new Error(`These still run in ${this.folder}: ${running.join(", ")}`);
      }
    });
    // The web engine's processes may write for a moment after their program has ended.
    rmSync(this.folder, { recursive: true, force: true, maxRetries: 20 });
  }

  /** The command lines of the processes whose HOME is this one; every program of a test inherits it. */
  private programsRunningHere(): string[] {
    const own = `\0HOME=${this.folder}\0`;
    return readdirSync("/proc")
      .filter((name) => /^\d+$/.test(name))
      .flatMap((pid) => {
        try {
          const environment = `\0${readFileSync(`/proc/${pid}/environ`, "latin1")}`;
          return environment.includes(own)
            ? [readFileSync(`/proc/${pid}/cmdline`, "latin1").replaceAll("\0", " ")]
            : [];
        } catch {
          return []; // it has ended meanwhile
        }
      });
  }
}
