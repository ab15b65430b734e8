import i18n from "@/i18n";
import { createCfg } from "@/smoke-project/cfg";
import {
  asyncParseConfig,
  compileSmokeConfig,
  convertConfigToProject,
  type ParameterReader,
} from "@/smoke-project/image";
import type { Project } from "@/smoke-project/model";
import type { VumoBusConnection } from "@/vumo/client";
import type { CommunicationError } from "@/vumo/types";

/** The only type of central unit that runs a smoke configuration. */
const SMOKE_CENTRAL_UNIT = "VR2";

export function errorText(error: CommunicationError): string {
  return i18n.t(`common.vumo.error.${error}`);
}

/** Its message is the text of the communication error. */
export class ReadFailure extends Error {}

/** Reads the central unit's EEPROM, and throws a `ReadFailure` when the bus fails. */
export function eepromReader(bus: VumoBusConnection): ParameterReader {
  return async (param) => {
    const reply = await bus.getParameter("central", "eeprom", param);
    if (reply.type === "error") {
      throw new ReadFailure(errorText(reply.error));
    }
    return reply.value;
  };
}

/** Why the central unit cannot be used, if it cannot, in the words of the given group of texts. */
export async function checkCentralUnit(bus: VumoBusConnection, texts: string): Promise<string | undefined> {
  const reply = await bus.getTypeEnquiry("central");
  if (reply.type === "error") {
    return i18n.t(`${texts}.early_communication_error`, { error: errorText(reply.error) });
  }
  return reply.value.startsWith(SMOKE_CENTRAL_UNIT) ? undefined : i18n.t(`${texts}.invalid_central_unit`);
}

export function netAddressOf(bus: VumoBusConnection | undefined): string | undefined {
  return bus?.busConnection.type === "net" ? bus.busConnection.socketAddr : undefined;
}

/** The script that Write uploads. Throws, with a message for the user, if the project cannot be stored. */
export function compileScript(project: Project): string {
  return createCfg(compileSmokeConfig(project), "smokeConfig");
}

/**
 * Uploads the script, telling `onProgress` of each word; "completed" only if every word was read back as written.
 * The server's refusal of a compiled script is no fault of the unit, nor of the user: it is a server error.
 */
export async function uploadScript(
  bus: VumoBusConnection,
  cfgText: string,
  onProgress: (progress: number) => void,
): Promise<"completed" | CommunicationError> {
  let latestTook = true;
  let earlierTook = true;
  const [, ended] = bus.uploadCfg("central", cfgText, ({ progress, writeSuccessful }) => {
    earlierTook &&= latestTook;
    latestTook = writeSuccessful;
    onProgress(progress);
  });
  const result = await ended;
  if (typeof result === "object") {
    console.error("The server refused the compiled cfg:", result);
    return "vumoServerError";
  }
  // The very last word is exempt: it sets a trigger bit that the unit may have cleared before the read-back.
  return result === "completed" && !earlierTook ? "invalidValue" : result;
}

/**
 * What Read gives: the project that the unit's image describes, with a text for `warn` for each thing that could not
 * be carried over. Throws a `ReadFailure` when the bus fails.
 */
export async function readUnitProject(bus: VumoBusConnection, warn: (text: string) => void) {
  const config = await asyncParseConfig(eepromReader(bus));
  return { project: convertConfigToProject(config, i18n.t, warn), configType: config.header.configType };
}
