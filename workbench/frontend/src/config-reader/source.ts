import { IPV4_WITH_PORT_REGEX } from "@/common/utils";
import { getProductSettings } from "@/shell";
import { parseCfg } from "@/smoke-project/cfg";
import { asyncParseConfig, type KorvenSmokeConfig, MissingParameterError, parseConfig } from "@/smoke-project/image";
import { isSmokeCentralUnit } from "@/smoke-project/unitType";
import { VumoBusConnection, type VumoServerConnection } from "@/vumo/client";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { typeCodeOf } from "@/vumo/utils";
import { exampleCfg } from "./example";

export type Source =
  { type: "example" } | { type: "central"; socketAddr: string } | { type: "file"; name: string; text: string };

/** Why a source gave no configuration, as the page tells it. */
export type ReadFailure =
  | { type: "badAddress"; socketAddr: string }
  | { type: "unitFailed"; error: CommunicationError; param: number; bus: BusConnectionProps }
  | { type: "typeFailed"; error: CommunicationError; bus: BusConnectionProps }
  | { type: "otherUnit"; socketAddr: string; unitType: string }
  | { type: "badScript"; detail: string }
  | { type: "incompleteImage"; param: number }
  | { type: "badImage"; detail: string };

export type ReadOutcome = { type: "read"; config: KorvenSmokeConfig } | { type: "failed"; failure: ReadFailure };

/**
 * The first read that failed ends the parse, and it, rather than the gap it leaves, is what went wrong. Only a VR2's
 * memory is a smoke configuration: another unit's words would parse as one, or nearly, and be saved as a project, so
 * the unit is asked its type first.
 */
async function readCentralUnit(server: VumoServerConnection, socketAddr: string): Promise<ReadOutcome> {
  const busConnection: BusConnectionProps = { type: "net", socketAddr };
  const bus = new VumoBusConnection(server, busConnection);
  let failedRead: { error: CommunicationError; param: number } | undefined;
  try {
    const type = await bus.getTypeEnquiry("central").catch((error: unknown) => {
      console.error("Failed to ask the central unit's type:", error);
      return { type: "error", error: "vumoServerError" } as const;
    });
    if (type.type === "error") {
      return { type: "failed", failure: { type: "typeFailed", error: type.error, bus: busConnection } };
    }
    if (!isSmokeCentralUnit(type.value)) {
      return { type: "failed", failure: { type: "otherUnit", socketAddr, unitType: typeCodeOf(type.value) } };
    }
    const config = await asyncParseConfig(async (param) => {
      const reply = await bus.getParameter("central", "eeprom", param).catch((error: unknown) => {
        console.error(`Failed to read parameter ${param} of the central unit:`, error);
        return { type: "error", error: "vumoServerError" } as const;
      });
      if (reply.type === "error") {
        failedRead = { error: reply.error, param };
        return undefined;
      }
      return reply.value;
    });
    return { type: "read", config };
  } catch (failure) {
    return {
      type: "failed",
      failure: failedRead ? { type: "unitFailed", ...failedRead, bus: busConnection } : imageFailure(failure),
    };
  } finally {
    await bus.disconnect();
  }
}

function imageFailure(failure: unknown): ReadFailure {
  if (failure instanceof MissingParameterError) {
    return { type: "incompleteImage", param: failure.param };
  }
  return { type: "badImage", detail: failure instanceof Error ? failure.message : String(failure) };
}

function parseScript(text: string): ReadOutcome {
  let values: number[];
  try {
    values = parseCfg(text);
  } catch (failure) {
    return { type: "failed", failure: { type: "badScript", detail: failure instanceof Error ? failure.message : "" } };
  }
  try {
    return { type: "read", config: parseConfig(values) };
  } catch (failure) {
    return { type: "failed", failure: imageFailure(failure) };
  }
}

export async function parseSource(source: Source, server: VumoServerConnection): Promise<ReadOutcome> {
  if (source.type === "central") {
    // The server takes no other form, and would answer another with a text that is no reply of a unit.
    if (!IPV4_WITH_PORT_REGEX.test(source.socketAddr)) {
      return { type: "failed", failure: { type: "badAddress", socketAddr: source.socketAddr } };
    }
    return readCentralUnit(server, source.socketAddr);
  }
  return parseScript(source.type === "file" ? source.text : exampleCfg((await getProductSettings()).defaultPin));
}
