import i18n from "@/i18n";
import type { CfgWrite } from "@/shell";
import { createCfg, holdsWatchdogTrigger, watchdogTriggerOf } from "@/smoke-project/cfg";
import {
  asyncParseConfig,
  compileSmokeConfig,
  convertConfigToProject,
  type ParameterReader,
  WATCHDOG_PARAM,
} from "@/smoke-project/image";
import type { Project } from "@/smoke-project/model";
import { isSmokeCentralUnit } from "@/smoke-project/unitType";
import { isRefusedScript, listWrites, uploadToUnit, type WhatWent, waitingUpload, whatWent } from "@/vumo/cfgUpload";
import type { CfgRefusal, UploadCfgProgress, VumoBusConnection } from "@/vumo/client";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { communicationErrorText } from "@/vumo/utils";

export function errorText(error: CommunicationError, bus: BusConnectionProps | undefined): string {
  return communicationErrorText(error, bus, i18n.t);
}

/** Its message is the text of the communication error. */
export class ReadFailure extends Error {}

/** Reads the central unit's EEPROM, and throws a `ReadFailure` when the bus fails. */
export function eepromReader(bus: VumoBusConnection): ParameterReader {
  return async (param) => {
    const reply = await bus.getParameter("central", "eeprom", param);
    if (reply.type === "error") {
      throw new ReadFailure(errorText(reply.error, bus.busConnection));
    }
    return reply.value;
  };
}

/** Why the central unit cannot be used, if it cannot, in the words of the given group of texts. */
export async function checkCentralUnit(bus: VumoBusConnection, texts: string): Promise<string | undefined> {
  const reply = await bus.getTypeEnquiry("central");
  if (reply.type === "error") {
    return i18n.t(`${texts}.early_communication_error`, { error: errorText(reply.error, bus.busConnection) });
  }
  return isSmokeCentralUnit(reply.value) ? undefined : i18n.t(`${texts}.invalid_central_unit`);
}

export function netAddressOf(bus: VumoBusConnection | undefined): string | undefined {
  return bus?.busConnection.type === "net" ? bus.busConnection.socketAddr : undefined;
}

/** The script that Write uploads. Throws, with a message for the user, if the project cannot be stored. */
export function compileScript(project: Project): string {
  return createCfg(compileSmokeConfig(project), "smokeConfig");
}

/** What a failed write is known to have left in the unit, beside the error that ended it. */
export type WriteWent = WhatWent & {
  /**
   * How many of the script's writes the unit answered, of `total`; none where it was not asked at all, or where the
   * shell could not list the writes.
   */
  answered?: { count: number; total: number };
  /** The places in the upload of the writes that it refused, in `writes`. */
  refused: readonly number[];
  writes: readonly CfgWrite[] | undefined;
};
export type WriteFailure = { error: CommunicationError; went: WriteWent };

/** The server's refusal of a compiled script is no fault of the unit, nor of the user: it is a server error. */
function refusedScript(refusal: CfgRefusal, writes: readonly CfgWrite[] | undefined): WriteFailure {
  console.error("The server refused the compiled cfg:", refusal);
  return { error: "vumoServerError", went: { unanswered: "none", partial: false, refused: [], writes } };
}

/**
 * Uploads the script, telling `onProgress` of each word; "completed" only if every word was read back as written. A
 * failure tells how far the write came: a word that the unit refused makes the write fail with "invalidValue", unless
 * the bus failed after it, which is then the error.
 */
export async function uploadScript(
  bus: VumoBusConnection,
  cfgText: string,
  onProgress: (progress: number) => void,
): Promise<"completed" | WriteFailure> {
  const writes = await listWrites(cfgText);
  let row = waitingUpload("central", writes);
  const upload = (listener: (event: UploadCfgProgress) => void) =>
    bus.uploadCfg("central", cfgText, (event) => {
      listener(event);
      onProgress(event.progress);
    })[1];
  const outcome = await uploadToUnit(upload, row, (latest) => (row = latest), { writes, keepFraction: true });
  if (isRefusedScript(outcome)) {
    return refusedScript(outcome, writes);
  }
  // The very last word is not judged by its read-back: it sets a trigger bit that the unit may have cleared by then.
  // Without the shell's list, as outside a window, only an upload that went to its end is known to have written it.
  const refusedOnly = outcome === "refusedWrites";
  const trigger = writes ? writes.length - 1 : refusedOnly ? row.allAnswered - 1 : undefined;
  const judged = { ...row, refused: row.refused.filter((place) => place !== trigger) };
  if (outcome === "completed") {
    return "completed";
  }
  const { ownAnswered, ownTotal } = judged;
  if (refusedOnly && judged.refused.length === 0) {
    // Judged by what the unit holds, with its trigger bit or without: the read is answered by the server's read-back
    // of that last write, made a moment before, since the server keeps a word that it has just read.
    const held = await triggerHeld(bus, cfgText);
    if (held === "held") {
      return "completed";
    }
    const answered = ownTotal !== undefined && ownTotal > 0 ? { count: ownAnswered, total: ownTotal } : undefined;
    return held === "other"
      ? { error: "invalidValue", went: { unanswered: "none", partial: true, refused: row.refused, writes } }
      : { error: held.error, went: { unanswered: "none", partial: false, answered, refused: [], writes } };
  }
  const answered =
    !refusedOnly && ownTotal !== undefined && ownTotal > 0 ? { count: ownAnswered, total: ownTotal } : undefined;
  const went = { ...whatWent(outcome, judged, writes), answered, refused: judged.refused, writes };
  return { error: refusedOnly ? "invalidValue" : outcome, went };
}

/** Whether the central unit holds the watchdog word that the upload's last write set, or the read's failure. */
async function triggerHeld(
  bus: VumoBusConnection,
  cfgText: string,
): Promise<"held" | "other" | { error: CommunicationError }> {
  const trigger = watchdogTriggerOf(cfgText);
  const reply = await bus.getParameter("central", "eeprom", WATCHDOG_PARAM);
  if (reply.type === "error") {
    return { error: reply.error };
  }
  return trigger !== undefined && holdsWatchdogTrigger(trigger, reply.value) ? "held" : "other";
}

/**
 * What Read gives: the project that the unit's image describes, with a text for `warn` for each thing that could not
 * be carried over. Throws a `ReadFailure` when the bus fails.
 */
export async function readUnitProject(bus: VumoBusConnection, warn: (text: string) => void) {
  const config = await asyncParseConfig(eepromReader(bus));
  return { project: convertConfigToProject(config, i18n.t, warn), configType: config.header.configType };
}
