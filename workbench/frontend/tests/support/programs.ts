import { type ChildProcess, execFile, spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { createInterface } from "node:readline";
import type { Readable } from "node:stream";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { vi } from "vitest";

/** How long a test waits for something that must happen. It is spent only when the test fails. */
export const PATIENCE_MS = 60_000;

/** CTest names the build under test. */
export const BUILD_FOLDER =
  process.env.VUMO_BUILD_DIR ?? fileURLToPath(new URL("../../../../build/release", import.meta.url));

export function programPath(name: string): string {
  return join(BUILD_FOLDER, "bin", name);
}

/** Tries until the attempt no longer throws, and gives its result. */
export function eventually<Result>(attempt: () => Result | Promise<Result>): Promise<Result> {
  return vi.waitFor(attempt, { timeout: PATIENCE_MS, interval: 25 });
}

/** Runs a program to its end and gives its output. Rejects unless it ends with code 0. */
export async function run(program: string, args: string[], env?: NodeJS.ProcessEnv): Promise<string> {
  const { stdout } = await promisify(execFile)(program, args, { env, timeout: PATIENCE_MS, maxBuffer: 1 << 26 });
  return stdout.trimEnd();
}

/** Gives a function that takes the stream's next line, and rejects at the stream's end. */
export function lineReader(stream: Readable, source: string): () => Promise<string> {
  const lines = createInterface({ input: stream })[Symbol.asyncIterator]();
  return async () => {
    const { done, value } = await lines.next();
    if (done) {
      throw new Error(`${source} ended without an answer`);
    }
    return value;
  };
}

/** One of the suite's programs, running in the background. */
export class Running {
  readonly readLine: () => Promise<string>;
  /** Null when a signal ended it. */
  readonly exitCode: Promise<number | null>;
  /** What it has written to its error stream. */
  errors = "";
  private readonly child: ChildProcess;

  constructor(name: string, args: string[], options: { env: NodeJS.ProcessEnv; cwd: string }) {
    const child = spawn(programPath(name), args, { ...options, stdio: ["ignore", "pipe", "pipe"] });
    child.stderr.on("data", (text) => {
      this.errors += text;
    });
    this.child = child;
    this.readLine = lineReader(child.stdout, name);
    this.exitCode = once(child, "exit").then(([code]) => code);
  }

  get pid(): number | undefined {
    return this.child.pid;
  }

  /** Interrupts it unless it has ended already, and gives its exit code. One that hangs is killed. */
  async stop(): Promise<number | null> {
    this.child.kill("SIGINT");
    const lastResort = setTimeout(() => this.child.kill("SIGKILL"), PATIENCE_MS);
    return this.exitCode.finally(() => clearTimeout(lastResort));
  }
}
