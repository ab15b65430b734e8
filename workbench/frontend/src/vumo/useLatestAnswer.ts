import { useEffect, useState } from "react";
import type { VumoBusConnection } from "./client";
import type { CommunicationError, CommunicationResult, VumoUnit } from "./types";

/**
 * The errors that say that nothing reaches the unit, whatever was asked: the way to it is gone. Others may belong to
 * what was asked, as a unit may stay silent on a parameter that it lacks and answer all else.
 */
const UNREACHED: readonly CommunicationError[] = [
  "centralUnreachable",
  "networkError",
  "vumoNetError",
  "busShorted",
  "failedSending",
];

function isSameUnit(a: VumoUnit, b: VumoUnit): boolean {
  return a === "central" || b === "central" ? a === b : a.group === b.group && a.station === b.station;
}

/** How a unit answered, and when, on the clock of `performance.now`. */
export type Answered = { result: CommunicationResult<undefined>; at: number };

/**
 * How the unit answered last, to any request of the window on its bus: that it answers, or that the way to it is
 * gone. Nothing until it has been asked something; `unit` must keep its identity from one drawing to the next.
 */
export function useLatestAnswer(bus: VumoBusConnection | undefined, unit: VumoUnit | undefined): Answered | undefined {
  const [latest, setLatest] = useState<Answered>();
  useEffect(() => {
    setLatest(undefined);
    return (
      bus &&
      unit &&
      bus.subscribeAnswers((answering, result) => {
        if (!isSameUnit(answering, unit) || (result.type === "error" && !UNREACHED.includes(result.error))) {
          return;
        }
        const at = performance.now();
        setLatest(result.type === "ok" ? { result: { type: "ok", value: undefined }, at } : { result, at });
      })
    );
  }, [bus, unit]);
  return latest;
}
