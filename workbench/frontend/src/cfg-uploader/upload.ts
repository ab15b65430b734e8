import type { CfgRefusal, UploadCfgResult, VumoBusConnection, VumoUnitConnection } from "@/vumo/client";
import type { CommunicationError, VumoUnit } from "@/vumo/types";

/** A unit that answered a write with another value than the one written has refused it. */
export type UnitFailure = CommunicationError | CfgRefusal | "refusedWrites";
/** How a run ends. */
export type UploadOutcome = "completed" | UnitFailure;

/** A number is the fraction written so far. */
export type UploadProgress = "waiting" | number | "completed" | UnitFailure;
export type UnitUpload = {
  addr: VumoUnit;
  progress: UploadProgress;
  /** The writes that the unit has answered and that are judged by their answer: all but a closing restart. */
  judged: number;
  /** The places in the upload of those that it answered with another value than the one written. */
  refused: readonly number[];
};
/** In the order of writing. A change makes a new list. */
export type UploadProgresses = readonly UnitUpload[];

type ProgressListener = (progresses: UploadProgresses) => void;

const SCRIPT_CHARACTERS_PER_PARAMETER = 5;
const BUS_CHARACTERS_PER_PARAMETER = 20;
const BUS_CHARACTERS_PER_SECOND = 4800 / 11;

export function estimateSeconds(cfg: string, unitCount: number): number {
  const busCharacters = (cfg.length / SCRIPT_CHARACTERS_PER_PARAMETER) * BUS_CHARACTERS_PER_PARAMETER;
  return (busCharacters / BUS_CHARACTERS_PER_SECOND) * unitCount;
}

function fractionDone(progress: UploadProgress): number {
  if (typeof progress === "number") {
    return progress;
  }
  return progress === "waiting" ? 0 : 1;
}

export function overallProgress(progresses: UploadProgresses): number {
  return progresses.reduce((sum, { progress }) => sum + fractionDone(progress) / progresses.length, 0);
}

export function isUnitFailure(progress: UploadProgress): progress is UnitFailure {
  return typeof progress !== "number" && progress !== "waiting" && progress !== "completed";
}

/** A script that the server refused fails the same way on every unit, so trying again cannot help. */
export function isRefusedScript(outcome: UploadOutcome): outcome is CfgRefusal {
  return typeof outcome === "object";
}

/** What the server skips before it looks for the marker of a raw script. */
const BEFORE_RAW_MARKER = /^\uFEFF*[\t\n\f\r ]*/;
const RAW_MARKER = "#@raw";

/**
 * Whether the server closes the script with the unit's restart, as it does unless the script is marked raw. The unit
 * may carry out its restart before it is read back, so that the flag of that one write tells nothing.
 */
export function closesWithRestart(cfg: string): boolean {
  return !cfg.replace(BEFORE_RAW_MARKER, "").startsWith(RAW_MARKER);
}

/**
 * Writes the script to one unit and follows it in its row. The server goes on past a refused write, so the unit gets
 * the whole script, but the upload has failed.
 */
async function uploadToUnit(
  upload: (onProgress: (progress: { progress: number; writeSuccessful: boolean }) => void) => Promise<UploadCfgResult>,
  start: UnitUpload,
  report: (row: UnitUpload) => void,
  { keepFraction, closingRestart }: { keepFraction: boolean; closingRestart: boolean },
): Promise<UploadOutcome> {
  let row = start;
  report(row);
  // A write is judged by its flag once the next has come, or once the upload has ended, unless it was the closing
  // restart of a whole script.
  let latestTook: boolean | undefined;
  const judged = (): UnitUpload =>
    latestTook === undefined
      ? row
      : { ...row, judged: row.judged + 1, refused: latestTook ? row.refused : [...row.refused, row.judged] };
  const result = await upload(({ progress, writeSuccessful }) => {
    row = { ...judged(), progress };
    latestTook = writeSuccessful;
    report(row);
  });
  if (result !== "completed" || !closingRestart) {
    row = judged();
  }
  const outcome = result === "completed" && row.refused.length > 0 ? "refusedWrites" : result;
  report(outcome !== "completed" && keepFraction ? row : { ...row, progress: outcome });
  return outcome;
}

function waiting(addr: VumoUnit): UnitUpload {
  return { addr, progress: "waiting", judged: 0, refused: [] };
}

/** Writes the script to one unit after another. The first failure ends the run and leaves the rest untouched. */
export async function uploadCfgs(
  bus: Pick<VumoBusConnection, "uploadCfg">,
  cfg: string,
  units: readonly VumoUnit[],
  onProgress: ProgressListener,
): Promise<UploadOutcome> {
  let progresses: UploadProgresses = units.map(waiting);
  onProgress(progresses);
  for (const [index, addr] of units.entries()) {
    const report = (row: UnitUpload) => {
      progresses = progresses.map((old, position) => (position === index ? row : old));
      onProgress(progresses);
    };
    const upload = (onUnitProgress: Parameters<VumoBusConnection["uploadCfg"]>[2]) =>
      bus.uploadCfg(addr, cfg, onUnitProgress)[1];
    const outcome = await uploadToUnit(upload, { ...waiting(addr), progress: 0 }, report, {
      keepFraction: false,
      closingRestart: closesWithRestart(cfg),
    });
    if (outcome !== "completed") {
      return outcome;
    }
  }
  return "completed";
}

/** Its one row keeps the last fraction when the upload fails, and so shows how far it came. */
export function uploadSingleCfg(
  cfg: string,
  connection: Pick<VumoUnitConnection, "unit" | "uploadCfg">,
  onProgress: ProgressListener,
): Promise<UploadOutcome> {
  const upload = (onUnitProgress: Parameters<VumoUnitConnection["uploadCfg"]>[1]) =>
    connection.uploadCfg(cfg, onUnitProgress)[1];
  const start = { ...waiting(connection.unit), progress: 0 };
  return uploadToUnit(upload, start, (row) => onProgress([row]), {
    keepFraction: true,
    closingRestart: closesWithRestart(cfg),
  });
}
