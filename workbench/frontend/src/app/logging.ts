import { type LogLevel, writeLog } from "@/shell";

const LEVELS = { log: "trace", debug: "debug", info: "info", warn: "warn", error: "error" } satisfies Record<
  string,
  LogLevel
>;

function isPlainObject(value: unknown): boolean {
  return typeof value === "object" && value !== null && [Object.prototype, null].includes(Object.getPrototypeOf(value));
}

function textOf(value: unknown): string {
  try {
    return isPlainObject(value) ? JSON.stringify(value) : String(value);
  } catch {
    // Such as an object that holds itself. Logging must never throw at its caller.
    return Object.prototype.toString.call(value);
  }
}

/** Names the place that called the function that calls this one. */
function callerTag(): string {
  const stack = new Error().stack ?? "";
  const frame = stack.split("\n")[stack.startsWith("Error") ? 3 : 2]?.trim() ?? "";
  const place = /(?:@|\(|at )([^()\n]+)\)?$/.exec(frame)?.[1];
  return place ? `[${place}] ` : "";
}

/** Copies the console's output to the workbench's log files. */
export function setupLogging(): void {
  for (const name of Object.keys(LEVELS) as (keyof typeof LEVELS)[]) {
    const previous = console[name].bind(console);
    console[name] = (...values: unknown[]) => {
      previous(...values);
      writeLog(LEVELS[name], callerTag() + values.map(textOf).join(" "));
    };
  }
  const previousAssert = console.assert.bind(console);
  console.assert = (condition: unknown, message?: string) => {
    previousAssert(Boolean(condition), message);
    if (!condition) {
      writeLog("error", `Assertion failed: ${message}`);
    }
  };
}
