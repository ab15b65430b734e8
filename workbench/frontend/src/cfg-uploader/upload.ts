import {
  type UnitFailure,
  type UnitUpload,
  type UploadOutcome,
  type UploadProgress,
  type UploadWrites,
  uploadToUnit,
  waitingUpload,
} from "@/vumo/cfgUpload";
import type { VumoBusConnection, VumoUnitConnection } from "@/vumo/client";
import type { VumoUnit } from "@/vumo/types";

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

/** Writes the script to one unit after another. The first failure ends the run and leaves the rest untouched. */
export async function uploadCfgs(
  bus: Pick<VumoBusConnection, "uploadCfg">,
  { cfg, writes }: { cfg: string; writes: UploadWrites },
  units: readonly VumoUnit[],
  onProgress: ProgressListener,
): Promise<UploadOutcome> {
  let progresses: UploadProgresses = units.map((addr) => waitingUpload(addr, writes));
  onProgress(progresses);
  for (const [index, addr] of units.entries()) {
    const report = (row: UnitUpload) => {
      progresses = progresses.map((old, position) => (position === index ? row : old));
      onProgress(progresses);
    };
    const upload = (onUnitProgress: Parameters<VumoBusConnection["uploadCfg"]>[2]) =>
      bus.uploadCfg(addr, cfg, onUnitProgress)[1];
    const outcome = await uploadToUnit(upload, { ...waitingUpload(addr, writes), progress: 0 }, report, {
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
  const start = { ...waitingUpload(connection.unit, writes), progress: 0 };
  return uploadToUnit(upload, start, (row) => onProgress([row]), { writes, keepFraction: true });
}
