import type { UploadCfgResult, VumoBusConnection, VumoUnitConnection } from "@/vumo/client";
import type { CommunicationError, VumoUnit } from "@/vumo/types";

/** A number is the fraction written so far. */
export type UploadProgress = "waiting" | number | "completed" | CommunicationError;
/** In the order of writing. A change makes a new list. */
export type UploadProgresses = readonly { addr: VumoUnit; progress: UploadProgress }[];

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

/** Writes the script to one unit after another. The first failure ends the run and leaves the rest untouched. */
export async function uploadCfgs(
  bus: Pick<VumoBusConnection, "uploadCfg">,
  cfg: string,
  units: readonly VumoUnit[],
  onProgress: ProgressListener,
): Promise<UploadCfgResult> {
  let progresses: UploadProgresses = units.map((addr) => ({ addr, progress: "waiting" }));
  onProgress(progresses);
  for (const [index, addr] of units.entries()) {
    const report = (progress: UploadProgress) => {
      progresses = progresses.map((row, position) => (position === index ? { addr, progress } : row));
      onProgress(progresses);
    };
    report(0);
    const [, upload] = bus.uploadCfg(addr, cfg, ({ progress }) => report(progress));
    const result = await upload;
    report(result);
    if (result !== "completed") {
      return result;
    }
  }
  return "completed";
}

/** Its one row keeps the last fraction when the upload fails, and so shows how far it came. */
export function uploadSingleCfg(
  cfg: string,
  connection: VumoUnitConnection,
  onProgress: ProgressListener,
): Promise<UploadCfgResult> {
  const report = (progress: number) => onProgress([{ addr: connection.unit, progress }]);
  report(0);
  const [, upload] = connection.uploadCfg(cfg, ({ progress }) => report(progress));
  return upload;
}
