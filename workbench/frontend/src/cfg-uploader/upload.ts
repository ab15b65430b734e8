import type { CfgWrite } from "@/shell";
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
  /** How many writes of the upload the unit has answered, of every kind. */
  answers: number;
  /** How many of the script's own writes it has answered, of `total`. */
  answered: number;
  total: number;
  /** The places in the upload of the script's own writes that it answered with another value than the one written. */
  refused: readonly number[];
};
/** In the order of writing. A change makes a new list. */
export type UploadProgresses = readonly UnitUpload[];

/**
 * The writes of the upload in its order, as the shell reads the script. Only the script's own are judged by their
 * answer: of those that the server adds, the first clearing is overwritten by the script's own value, and the unit may
 * carry out its closing restart before it is read back. The list is empty for a script that the shell refused, which
 * the server, with the same reader, refuses too.
 */
export type UploadWrites = readonly Pick<CfgWrite, "added">[];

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

/** What a unit that failed is known to hold, beside the refused writes that its row names. */
export type WhatWent = {
  /** A write was sent whose answer did not come, which the unit may have taken: the script's own, or the restart. */
  unanswered: "none" | "first" | "next" | "restart";
  /** The unit took some writes, but does not hold the whole script. */
  partial: boolean;
};

/** A refused script reached no unit, so there is nothing to tell of what went. */
export function whatWent(failure: Exclude<UnitFailure, CfgRefusal>, unit: UnitUpload, writes: UploadWrites): WhatWent {
  const partial = unit.answers > 0 && (unit.answered < unit.total || unit.refused.length > 0);
  if (failure === "refusedWrites") {
    return { unanswered: "none", partial };
  }
  if (unit.answers === 0) {
    return { unanswered: "first", partial };
  }
  if (unit.answered < unit.total) {
    return { unanswered: "next", partial };
  }
  // Past the script's last own write there is only the closing restart, unless the script is raw.
  return { unanswered: writes.at(-1)?.added ? "restart" : "none", partial };
}

/**
 * Writes the script to one unit and follows it in its row. The server goes on past a refused write, so the unit gets
 * the whole script, but the upload has failed.
 */
async function uploadToUnit(
  upload: (onProgress: (progress: { progress: number; writeSuccessful: boolean }) => void) => Promise<UploadCfgResult>,
  start: UnitUpload,
  report: (row: UnitUpload) => void,
  { writes, keepFraction }: { writes: UploadWrites; keepFraction: boolean },
): Promise<UploadOutcome> {
  let row = start;
  report(row);
  const result = await upload(({ progress, writeSuccessful }) => {
    // A place past the list, which the server's reader does not give, is judged as the script's own.
    const own = writes[row.answers]?.added !== true;
    row = {
      ...row,
      progress,
      answers: row.answers + 1,
      answered: own ? row.answered + 1 : row.answered,
      refused: own && !writeSuccessful ? [...row.refused, row.answers] : row.refused,
    };
    report(row);
  });
  const outcome = result === "completed" && row.refused.length > 0 ? "refusedWrites" : result;
  report(outcome !== "completed" && keepFraction ? row : { ...row, progress: outcome });
  return outcome;
}

function waiting(addr: VumoUnit, writes: UploadWrites): UnitUpload {
  const total = writes.filter(({ added }) => !added).length;
  return { addr, progress: "waiting", answers: 0, answered: 0, total, refused: [] };
}

/** Writes the script to one unit after another. The first failure ends the run and leaves the rest untouched. */
export async function uploadCfgs(
  bus: Pick<VumoBusConnection, "uploadCfg">,
  { cfg, writes }: { cfg: string; writes: UploadWrites },
  units: readonly VumoUnit[],
  onProgress: ProgressListener,
): Promise<UploadOutcome> {
  let progresses: UploadProgresses = units.map((addr) => waiting(addr, writes));
  onProgress(progresses);
  for (const [index, addr] of units.entries()) {
    const report = (row: UnitUpload) => {
      progresses = progresses.map((old, position) => (position === index ? row : old));
      onProgress(progresses);
    };
    const upload = (onUnitProgress: Parameters<VumoBusConnection["uploadCfg"]>[2]) =>
      bus.uploadCfg(addr, cfg, onUnitProgress)[1];
    const outcome = await uploadToUnit(upload, { ...waiting(addr, writes), progress: 0 }, report, {
      writes,
      keepFraction: false,
    });
    if (outcome !== "completed") {
      return outcome;
    }
  }
  return "completed";
}

/** Its one row keeps the last fraction when the upload fails, and so shows how far it came. */
export function uploadSingleCfg(
  { cfg, writes }: { cfg: string; writes: UploadWrites },
  connection: Pick<VumoUnitConnection, "unit" | "uploadCfg">,
  onProgress: ProgressListener,
): Promise<UploadOutcome> {
  const upload = (onUnitProgress: Parameters<VumoUnitConnection["uploadCfg"]>[1]) =>
    connection.uploadCfg(cfg, onUnitProgress)[1];
  const start = { ...waiting(connection.unit, writes), progress: 0 };
  return uploadToUnit(upload, start, (row) => onProgress([row]), { writes, keepFraction: true });
}
