import { useEffect, useState } from "react";
import type { ResultListener, VumoUnitConnection } from "./client";
import type { CommunicationResult } from "./types";

/** Starts one poll and gives the function that stops it. */
export type Subscribe<T> = (unit: VumoUnitConnection, listener: ResultListener<T>) => () => void;

export function okValue<T>(result: CommunicationResult<T> | undefined): T | undefined {
  return result?.type === "ok" ? result.value : undefined;
}

function isSameResult<T>(a: CommunicationResult<T> | undefined, b: CommunicationResult<T>): boolean {
  return b.type === "ok" ? a?.type === "ok" && a.value === b.value : a?.type === "error" && a.error === b.error;
}

/**
 * The latest answer to a poll, as state: nothing before the first one, and no new drawing for an unchanged one.
 * `subscribe` must be the same function from one drawing to the next.
 */
export function usePolled<T>(unit: VumoUnitConnection | undefined, subscribe: Subscribe<T>) {
  const [result, setResult] = useState<CommunicationResult<T>>();
  useEffect(() => {
    setResult(undefined);
    return unit && subscribe(unit, (next) => setResult((last) => (isSameResult(last, next) ? last : next)));
  }, [unit, subscribe]);
  return [result, setResult] as const;
}
