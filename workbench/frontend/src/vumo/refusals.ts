import type { BusConnectionProps } from "./types";

/**
 * Why the server refused the connection text of a bus, by that text: the server refuses a bus that it cannot name (an
 * IP address of the wrong form, a port name that names no port) before it opens anything, always alike, and says why
 * in a text of its own rather than in a problem object. Kept for the window's life, as a bus's text does not change.
 */
const refusals = new Map<string, string>();

function keyOf(bus: BusConnectionProps): string {
  return bus.type === "net" ? `net ${bus.socketAddr}` : `serial ${bus.serialPort}:${bus.baudrate ?? ""}`;
}

export function rememberRefusal(bus: BusConnectionProps, reason: string): void {
  refusals.set(keyOf(bus), reason);
}

/** The server's reason, once it has refused the bus. */
export function refusalOf(bus: BusConnectionProps): string | undefined {
  return refusals.get(keyOf(bus));
}
