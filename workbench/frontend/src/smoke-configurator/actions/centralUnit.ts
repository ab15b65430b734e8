import i18n from "@/i18n";
import type { ParameterReader } from "@/smoke-project/image";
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
