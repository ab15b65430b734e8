import type { TFunction } from "i18next";
import { refusalOf } from "./refusals";
import {
  type Baudrate,
  type BusConnectionProps,
  baudrates,
  type CommunicationError,
  communicationErrors,
  MAX_PARAMETER,
  type VumoAddr,
} from "./types";

const ADDRESS_PATTERN = /^([0-5]?[0-9]|6[0-3]):(0?[1-9]|[1-5][0-9]|6[0-3])$/;
const STATIONS_PER_GROUP = 64;

function partToString(part: number | undefined): string {
  return part === undefined ? "--" : String(part).padStart(2, "0");
}

/**
 * What an error of a bus says to the user. A serial bus has no central unit: what the server cannot reach there is the
 * serial adapter. A connection that the server refused is told with the server's own reason.
 */
export function communicationErrorText(error: CommunicationError, bus: BusConnectionProps | undefined, t: TFunction) {
  return t(`common.vumo.error.${error}`, {
    context: bus?.type === "serial" ? "serial" : undefined,
    reason: bus && refusalOf(bus),
  });
}

/** Whether `count` parameters from `first` on can all be named on the bus. */
export function isParameterRange(first: number, count: number): boolean {
  return Number.isInteger(first) && first >= 0 && first + count - 1 <= MAX_PARAMETER;
}

/** "01:05"; a missing part is written "--". */
export function vumoAddrToString({ group, station }: Partial<VumoAddr>): string {
  return `${partToString(group)}:${partToString(station)}`;
}

export function parseVumoAddr(text: string): VumoAddr | undefined {
  const match = ADDRESS_PATTERN.exec(text);
  return match ? { group: Number(match[1]), station: Number(match[2]) } : undefined;
}

/** A number that orders addresses; incomplete ones come before the complete ones that they could become. */
export function vumoAddrToKey({ group = -1, station = 0 }: Partial<VumoAddr>): number {
  return group * STATIONS_PER_GROUP + station;
}

export function compareVumoAddrs(a: Partial<VumoAddr>, b: Partial<VumoAddr>): number {
  return vumoAddrToKey(a) - vumoAddrToKey(b);
}

export function equalVumoAddrs(a: Partial<VumoAddr>, b: Partial<VumoAddr>): boolean {
  return compareVumoAddrs(a, b) === 0;
}

export function isCompleteVumoAddr(addr: Partial<VumoAddr> | undefined): addr is VumoAddr {
  return addr?.group !== undefined && addr.station !== undefined;
}

export function isValidBaudrate(value: number): value is Baudrate {
  return baudrates.some((baudrate) => baudrate === value);
}

export function isCommunicationError(value: unknown): value is CommunicationError {
  return communicationErrors.some((error) => error === value);
}

/** The unit's type in a type enquiry's answer, such as "QX2" of "QX2 V3.86:8A0": its first word, without the version. */
export function typeCodeOf(typeEnquiry: string): string {
  return typeEnquiry.trim().split(/\s+/)[0] ?? "";
}
