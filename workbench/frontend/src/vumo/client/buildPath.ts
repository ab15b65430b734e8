import type { BusConnectionProps, VumoAddr } from "../types";
import { vumoAddrToString } from "../utils";

export type PathSegment = string | number | VumoAddr;

function busSegments(bus: BusConnectionProps): string[] {
  if (bus.type === "net") {
    return ["net", bus.socketAddr];
  }
  return ["serial", bus.baudrate === undefined ? bus.serialPort : `${bus.serialPort}:${bus.baudrate}`];
}

/** The path of a request on a bus, relative to the server's base address. */
export function buildPath(bus: BusConnectionProps, ...segments: PathSegment[]): string {
  const rest = segments.flatMap((segment) =>
    typeof segment === "object" ? ["units", vumoAddrToString(segment)] : [segment],
  );
  return [...busSegments(bus), ...rest].map(encodeURIComponent).join("/");
}
