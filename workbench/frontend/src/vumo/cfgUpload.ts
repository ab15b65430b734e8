import type { TFunction } from "i18next";
import { toHex } from "@/common/utils";
import { type CfgWrite, ipc } from "@/shell";
import type { CfgRefusal, UploadCfgProgress, UploadCfgResult } from "./client";
import type { CommunicationError, VumoUnit } from "./types";

/** A unit that answered a write with another value than the one written has refused it. */
export type UnitFailure = CommunicationError | CfgRefusal | "refusedWrites";
/** How an upload ends. */
export type UploadOutcome = "completed" | UnitFailure;

/** A number is the fraction written so far. */
export type UploadProgress = "waiting" | number | "completed" | UnitFailure;
export type UnitUpload = {
  addr: VumoUnit;
  progress: UploadProgress;
  /** How many writes of the upload the unit has answered, the server's added writes among them. */
  allAnswered: number;
  /** How many of the script's own writes it has answered, of `ownTotal`. */
  ownAnswered: number;
  /**
   * Unknown where the shell could not list the writes, or where the upload runs past its list: which answers are the
   * script's own is then not known, so none is counted as such, and every answer is judged.
   */
  ownTotal: number | undefined;
  /**
   * The places in the upload of the writes that it answered with another value than the one written: the script's
   * own, or where the writes are not known, any.
   */
  refused: readonly number[];
};

/**
 * The writes of the upload in its order, as the shell reads the script. Only the script's own are judged by their
 * answer: of those that the server adds, the first clearing is overwritten by the script's own value, and the unit may
 * carry out its closing restart before it is read back. Undefined where the shell could not list them.
 */
export type UploadWrites = readonly Pick<CfgWrite, "added">[] | undefined;

/**
 * Lists the script's writes with the server's reader. A script that the shell refuses is refused by the server too,
 * which then says why; where the list fails otherwise, the server may still write the script, so the writes are left
 * unknown rather than taken for none.
 */
export async function listWrites(cfg: string): Promise<readonly CfgWrite[] | undefined> {
  try {
    return await ipc.get_cfg_writes(cfg);
  } catch (error) {
    console.error("Failed to list the writes of the cfg, which are judged as unknown:", error);
    return undefined;
  }
}

/** A script that the server refused fails the same way on every unit, so trying again cannot help. */
export function isRefusedScript(outcome: UploadOutcome): outcome is CfgRefusal {
  return typeof outcome === "object";
}

/** What a unit that failed is known to hold, beside the refused writes that are named. */
export type WhatWent = {
  /**
   * A write was sent whose answer did not come, which the unit may have taken: the script's own, the clearing that the
   * server adds before them, or the restart that follows them.
   */
  unanswered: "none" | "first" | "next" | "clearing" | "restart";
  /** The unit took some writes, but does not hold the whole script. */
  partial: boolean;
};

/**
 * The failures of a write that say that it did not go: the client's refusal to send it, and the server's refusal of
 * the bus, which it gives before it opens anything. Any other failure came after the write went, and leaves it
 * unanswered: even a short circuit may have struck once the module had stored it.
 */
const SENT_NOTHING: readonly UnitFailure[] = ["disconnected", "connectionRefused"];

/** The sentence that says which write the unit may hold although its answer did not come. */
export const UNANSWERED_TEXTS = {
  none: undefined,
  first: "cfg_uploader.error_card.first_unanswered",
  next: "cfg_uploader.error_card.next_unanswered",
  clearing: "cfg_uploader.error_card.clearing_unanswered",
  restart: "cfg_uploader.error_card.restart_unanswered",
} as const;

/**
 * A refused script reached no unit, so there is nothing to tell of what went. A write whose answer did not come is
 * told wherever the unit may have stored it, which is anywhere but where the client did not send it. The clearing that
 * the server adds first is told on its own, as no write of the script.
 */
export function whatWent(failure: Exclude<UnitFailure, CfgRefusal>, unit: UnitUpload, writes: UploadWrites): WhatWent {
  // Without the list, any answered write may have left the unit partly written.
  const { allAnswered, ownAnswered, ownTotal } = unit;
  const partial = allAnswered > 0 && (ownTotal === undefined || ownAnswered < ownTotal || unit.refused.length > 0);
  if (failure === "refusedWrites" || SENT_NOTHING.includes(failure)) {
    return { unanswered: "none", partial };
  }
  if (writes === undefined || ownTotal === undefined) {
    return { unanswered: allAnswered === 0 ? "first" : "next", partial };
  }
  // The write that went without an answer is the one after the last answered; past the last there is none.
  const unanswered = writes[allAnswered];
  if (unanswered === undefined) {
    return { unanswered: "none", partial };
  }
  if (unanswered.added) {
    return { unanswered: allAnswered === writes.length - 1 ? "restart" : "clearing", partial };
  }
  return { unanswered: ownAnswered === 0 ? "first" : "next", partial };
}

/** More would crowd a card; the count says how many there are. */
const MOST_REFUSED_SHOWN = 12;

function writeName({ param, memory }: CfgWrite): string {
  return `${memory.toUpperCase()} ${toHex(param)}`;
}

/**
 * Names the writes that the unit refused, each word once though a script may write it more than once. An upload event
 * tells only the place of its write in the upload, which counts the server's added writes too: a write that the list
 * lacks is not named, nor numbered.
 */
export function refusedWritesText(
  writes: readonly CfgWrite[] | undefined,
  refused: readonly number[],
  t: TFunction,
): string {
  const listed = refused.flatMap((place) => writes?.[place] ?? []);
  const names = [...new Set(listed.map(writeName))];
  if (names.length === 0) {
    return t("cfg_uploader.error_card.refused_unnamed");
  }
  const shown = names.slice(0, MOST_REFUSED_SHOWN).concat(names.length > MOST_REFUSED_SHOWN ? ["…"] : []);
  const key = listed.length < refused.length ? "refused_parameters_and_unnamed" : "refused_parameters";
  return t(`cfg_uploader.error_card.${key}`, { parameters: shown.join(", ") });
}

export function waitingUpload(addr: VumoUnit, writes: UploadWrites): UnitUpload {
  const ownTotal = writes?.filter(({ added }) => !added).length;
  return { addr, progress: "waiting", allAnswered: 0, ownAnswered: 0, ownTotal, refused: [] };
}

/**
 * Writes the script to one unit and follows it in its row. The server goes on past a refused write, so the unit gets
 * the whole script, but the upload has failed. With `keepFraction`, a failed row keeps the fraction that it came to.
 */
export async function uploadToUnit(
  upload: (onProgress: (progress: UploadCfgProgress) => void) => Promise<UploadCfgResult>,
  start: UnitUpload,
  report: (row: UnitUpload) => void,
  { writes, keepFraction }: { writes: UploadWrites; keepFraction: boolean },
): Promise<UploadOutcome> {
  let row = start;
  report(row);
  const result = await upload(({ progress, writeSuccessful }) => {
    // A write that the list lacks, as every write where the list is unknown, cannot be told from the server's own: it
    // is judged all the same, since a refusal passed over would show a failure as success, but it is not counted.
    const place = row.allAnswered;
    const write = writes?.[place];
    const own = write !== undefined && !write.added;
    row = {
      ...row,
      progress,
      allAnswered: place + 1,
      ownAnswered: own ? row.ownAnswered + 1 : row.ownAnswered,
      ownTotal: write === undefined ? undefined : row.ownTotal,
      refused: write?.added !== true && !writeSuccessful ? [...row.refused, place] : row.refused,
    };
    report(row);
  });
  const outcome = result === "completed" && row.refused.length > 0 ? "refusedWrites" : result;
  report(outcome !== "completed" && keepFraction ? row : { ...row, progress: outcome });
  return outcome;
}
