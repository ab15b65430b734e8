import { useEffect, useState } from "react";
import type { VumoBusConnection } from "./client";
import { UNREACHED } from "./client/VumoBusConnection";
import type { CommunicationError, CommunicationResult, VumoUnit } from "./types";

/** A unit, or "bus" for every unit on the bus, whose answers tell whether the way to the bus holds. */
export type Answering = VumoUnit | "bus";

function isSameUnit(a: VumoUnit, b: Answering): boolean {
  if (b === "bus") {
    return true;
  }
  return a === "central" || b === "central" ? a === b : a.group === b.group && a.station === b.station;
}

/**
 * How a unit answered, and when, on the clock of `Date.now`; with the time of the latest answer that said that the way
 * to it is gone, also where a later one has since shown it back; and while it is gone, since the first answer that
 * said so with none between that showed it back.
 */
export type Answered = {
  result: CommunicationResult<undefined>;
  at: number;
  failedAt: number | undefined;
  failingSince: number | undefined;
};

/** The errors that say that the bus's line carries no telegram, while the way to the central unit may hold. */
export const LINE_GONE: readonly CommunicationError[] = ["busShorted", "failedSending"];

/** The later of two answers; a failure that comes with an older answer keeps its time. */
function later(last: Answered | undefined, result: CommunicationResult<unknown>, at: number): Answered {
  const failedAt = result.type === "error" ? Math.max(last?.failedAt ?? at, at) : last?.failedAt;
  if (last && last.at > at) {
    return { ...last, failedAt };
  }
  const failingSince = result.type === "ok" ? undefined : last?.result.type === "error" ? last.failingSince : at;
  return { result: result.type === "ok" ? { type: "ok", value: undefined } : result, at, failedAt, failingSince };
}

/**
 * How the unit answered last, to any request of the window on its bus (or, for "bus", how any unit on it answered):
 * that it answers, or that the way to it is gone. Nothing until it has been asked something; `unit` must keep its
 * identity from one drawing to the next. For "bus", the central unit's own answers tell only that the way to it holds:
 * a line that the modules' answers found shorted stays so until a module answers.
 */
export function useLatestAnswer(bus: VumoBusConnection | undefined, unit: Answering | undefined): Answered | undefined {
  const [tracks, setTracks] = useState<{ all?: Answered; way?: Answered; line?: Answered }>({});
  useEffect(() => {
    setTracks({});
    return (
      bus &&
      unit &&
      bus.subscribeAnswers((answering, result, at) => {
        if (!isSameUnit(answering, unit) || (result.type === "error" && !UNREACHED.includes(result.error))) {
          return;
        }
        const isLine = result.type === "error" && LINE_GONE.includes(result.error);
        const isModuleAnswer = result.type === "ok" && answering !== "central";
        setTracks(({ all, way, line }) => ({
          all: later(all, result, at),
          way: isLine ? way : later(way, result, at),
          line: isLine || isModuleAnswer ? later(line, result, at) : line,
        }));
      })
    );
  }, [bus, unit]);
  return unit === "bus" ? ofBus(tracks.way, tracks.line) : tracks.all;
}

/**
 * The later answer; where the way to the central unit or the line has failed, the later of their failures, since the
 * first of them began: the bus has failed since then, whatever the kind of failure that holds now. Only the way's
 * failures may have left a type enquired before them of a unit since swapped: a shorted line leaves the central unit
 * as it was.
 */
function ofBus(way: Answered | undefined, line: Answered | undefined): Answered | undefined {
  if (!way || !line) {
    return way ?? line;
  }
  const failing = [way, line].filter((track) => track.result.type === "error");
  const newer = (a: Answered, b: Answered) => (a.at >= b.at ? a : b);
  const shown = failing.length > 0 ? failing.reduce(newer) : newer(way, line);
  const since = failing.map((track) => track.failingSince ?? track.at);
  const failingSince = since.length > 0 ? Math.min(...since) : undefined;
  return { ...shown, failingSince, failedAt: way.failedAt };
}

/** A unit's type enquiry every 10 s, with the time of its answer on the clock of `Date.now`. */
export function useTypeEnquiry(bus: VumoBusConnection | undefined, unit: VumoUnit | undefined) {
  const [type, setType] = useState<{ result: CommunicationResult<string>; at: number }>();
  useEffect(() => {
    setType(undefined);
    return unit && bus?.subscribeTypeEnquiry(unit, (result) => setType({ result, at: Date.now() }));
  }, [bus, unit]);
  return type;
}

/**
 * The type that the unit gave, where its enquiry was answered after the way to the unit was last found gone: an
 * older one may be of a unit since swapped.
 */
export function currentType(
  type: { result: CommunicationResult<string>; at: number } | undefined,
  answered: Answered | undefined,
): string | undefined {
  const isCurrent = type && (answered?.failedAt === undefined || type.at > answered.failedAt);
  return isCurrent && type.result.type === "ok" && answered?.result.type !== "error" ? type.result.value : undefined;
}

/** Whether anything has been asked over the bus yet. */
export function useHasAsked(bus: VumoBusConnection | undefined): boolean {
  const [asked, setAsked] = useState(bus?.hasAsked ?? false);
  useEffect(() => {
    setAsked(bus?.hasAsked ?? false);
    return bus?.subscribeAsked(() => setAsked(true));
  }, [bus]);
  return asked;
}
