import { z } from "zod";

/** What the shell tells a page without being asked. */
export type ShellEvent = "close_requested" | "resized";

/**
 * The page's end of the channel to the native shell, which puts it into every page as `window.vumoShell`
 * before any script runs. A unit test may put its own there.
 */
export interface ShellBridge {
  /** Resolves with the procedure's result; rejects with an `Error` when the shell refuses the call. */
  invoke(procedure: string, args: Record<string, unknown>): Promise<unknown>;
  /** Returns a function that removes the listener. */
  listen(event: ShellEvent, listener: () => void): () => void;
}

declare global {
  interface Window {
    vumoShell?: ShellBridge;
  }
}

export function bridge(): ShellBridge {
  if (window.vumoShell === undefined) {
    throw new Error("This page is not shown by VUMO Studio");
  }
  return window.vumoShell;
}

/** Calls a procedure of the shell and checks its result. */
export async function query<Result>(
  procedure: string,
  result: z.ZodType<Result>,
  args: Record<string, unknown> = {},
): Promise<Result> {
  return result.parse(await bridge().invoke(procedure, args));
}

/** Calls a procedure that has no result. */
export async function command(procedure: string, args: Record<string, unknown> = {}): Promise<void> {
  await query(procedure, z.null(), args);
}
