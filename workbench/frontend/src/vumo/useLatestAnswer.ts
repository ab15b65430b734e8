import { useEffect, useState } from "react";
import type { VumoBusConnection } from "./client";
import type { CommunicationError, CommunicationResult, VumoUnit } from "./types";

/** Errors that the unit's own reply gave, as one to a parameter that it lacks: it answers all the same. */
const ANSWERED: readonly CommunicationError[] = ["invalidReply", "invalidValue"];

function isSameUnit(a: VumoUnit, b: VumoUnit): boolean {
  return a === "central" || b === "central" ? a === b : a.group === b.group && a.station === b.station;
}

/**
 * How the unit answered last, to any request of the window on its bus: that it answers, or the error of the bus when
 * it does not. Nothing until it has been asked something; `unit` must keep its identity from one drawing to the next.
 */
export function useLatestAnswer(
  bus: VumoBusConnection | undefined,
  unit: VumoUnit | undefined,
): CommunicationResult<undefined> | undefined {
  const [latest, setLatest] = useState<CommunicationResult<undefined>>();
  useEffect(() => {
    setLatest(undefined);
    return (
      bus &&
      unit &&
      bus.subscribeAnswers((answering, result) => {
        if (isSameUnit(answering, unit)) {
          const answered = result.type === "ok" || ANSWERED.includes(result.error);
          setLatest((last) => (answered ? (last?.type === "ok" ? last : { type: "ok", value: undefined }) : result));
        }
      })
    );
  }, [bus, unit]);
  return latest;
}
