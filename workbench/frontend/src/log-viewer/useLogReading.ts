import { useEffect, useState } from "react";
import { throttle } from "@/common/throttle";
import type { VumoUnitConnection } from "@/vumo/client";
import { orServerError } from "@/vumo/client/replies";
import type { CommunicationError } from "@/vumo/types";
import { asyncParseLog, type LogFailure, type ParamReader } from "./log/asyncParseLog";
import { COMMAND_PARAM, LOGGING_ON_BIT, type LogData } from "./log/layout";

const TYPES_WITH_LOG = ["QX3", "T03"];
/** A redraw visits every row, so a longer log is drawn less often: the cost of a reading then grows only with its rows. */
const REST_PER_ENTRY_MS = 0.5;
const MAX_REST_MS = 500;

export type Reading = { state: "stopped" | "running" | "unsupported"; log?: LogData; failure?: LogFailure };
/** Why the last activation of the log did not go through: the write's error, or that the unit answered the bit clear. */
export type ActivationFailure = CommunicationError | "keptOff";

function hasLog(typeEnquiry: string): boolean {
  return TYPES_WITH_LOG.some((code) => typeEnquiry.startsWith(code));
}

async function readLog(
  unit: VumoUnitConnection,
  show: (reading: Reading) => void,
  isStopped: () => boolean,
): Promise<Reading> {
  // This also lets the server learn whether the unit can read several parameters in one telegram.
  const type = await orServerError(unit.getTypeEnquiry());
  if (type.type === "error") {
    return { state: "stopped", failure: type.error };
  }
  if (!hasLog(type.value)) {
    return { state: "unsupported" };
  }
  let log: LogData | undefined;
  const read: ParamReader = (first, count) => orServerError(unit.getParameterRange("eeprom", first, count));
  const showLog = (latest: LogData) => {
    log = latest;
    show({ state: "running", log });
  };
  const failure = await asyncParseLog(read, showLog, isStopped);
  return { state: "stopped", log, failure };
}

/** Gives the function that stops the reading, after which nothing more of it is shown. */
function startReading(unit: VumoUnitConnection, show: (reading: Reading) => void): () => void {
  let isStopped = false;
  const updates = throttle(show, ({ log }) => Math.min((log?.entries.length ?? 0) * REST_PER_ENTRY_MS, MAX_REST_MS));
  show({ state: "running" });
  readLog(unit, updates.push, () => isStopped).then(updates.push);
  return () => {
    isStopped = true;
    updates.cancel();
  };
}

/** Reads the unit's log for as long as the page is shown. */
export function useLogReading(unit: VumoUnitConnection | undefined) {
  const [reading, setReading] = useState<Reading>({ state: "stopped" });
  const [attempt, setAttempt] = useState(0);
  // Belongs to the unit that was written, and lasts until the user starts a reading of their own.
  const [activation, setActivation] = useState<{ unit: VumoUnitConnection; failure: ActivationFailure }>();

  // biome-ignore lint/correctness/useExhaustiveDependencies: each attempt is a new reading
  useEffect(() => {
    setReading({ state: "stopped" });
    return unit && startReading(unit, setReading);
  }, [unit, attempt]);

  const readAgain = () => setAttempt((last) => last + 1);
  const refresh = () => {
    setActivation(undefined);
    readAgain();
  };
  // The reading that follows shows what the unit holds; the write's failure is kept to say why logging is not on.
  // Another unit may answer at the address since the log was read, and the word of a unit without a log may hold
  // anything: the type is asked again, and a unit without a log is not written, which the reading then says.
  const activate = async () => {
    if (unit) {
      setActivation(undefined);
      const type = await orServerError(unit.getTypeEnquiry());
      if (type.type === "error" || !hasLog(type.value)) {
        setActivation(type.type === "error" ? { unit, failure: type.error } : undefined);
        readAgain();
        return;
      }
      const answer = await orServerError(unit.setParameterBit("eeprom", COMMAND_PARAM, LOGGING_ON_BIT, true));
      const failure = answer.type === "error" ? answer.error : answer.value ? undefined : "keptOff";
      setActivation(failure && { unit, failure });
      readAgain();
    }
  };
  const activationFailure = activation?.unit === unit ? activation?.failure : undefined;
  return { reading, refresh, activate, activationFailure };
}
