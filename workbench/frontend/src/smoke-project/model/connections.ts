import { randomId, range } from "@/common/utils";
import { vumoDevices } from "@/vumo/VumoDevices";
import { type ConnectionAction, isInputAction, NO_ACTION } from "./actions";
import type { Connection, IoDevice } from "./schema";

export type Direction = "input" | "output";

/** A bit of a module's RAM. */
export type BitLocation = { parameter: number; bit: number };

export const BITS_PER_PARAMETER = 16;
export const OUTPUT_PARAMETER = 8;
export const INPUT_PARAMETER = 9;
const FIRST_RELAY_BIT = 4;
/** The N27's terminals run downwards from this parameter, each with one bit for both directions. */
const N27_FIRST_PARAMETER = 11;

export function getIoCounts(device: IoDevice) {
  return { selectable: 0, inputs: 0, outputs: 0, relays: 0, ...vumoDevices[device].io };
}

/** The fields that a connection without a function starts with. */
export function blankConnection(position: number) {
  return { id: randomId(), position, name: "", action: NO_ACTION, associatedFirecellIds: [] as number[] } as const;
}

function selectableTerminal(device: IoDevice, index: number): Connection {
  const sharedParameter = device === "N27" ? N27_FIRST_PARAMETER - Math.floor(index / BITS_PER_PARAMETER) : undefined;
  const bit = index % BITS_PER_PARAMETER;
  return {
    type: "selectable",
    ...blankConnection(index + 1),
    inputParameter: sharedParameter ?? INPUT_PARAMETER,
    inputBit: bit,
    outputParameter: sharedParameter ?? OUTPUT_PARAMETER,
    outputBit: bit,
  };
}

/** The model's relays, outputs, inputs and selectable terminals, in this order and all without a function. */
export function generateConnectionsForIOModule(device: IoDevice): Connection[] {
  const { relays, outputs, inputs, selectable } = getIoCounts(device);
  const output = (type: "output" | "relay", index: number, outputBit: number): Connection => ({
    type,
    ...blankConnection(index + 1),
    outputParameter: OUTPUT_PARAMETER,
    outputBit,
  });
  const input = (index: number): Connection => ({
    type: "input",
    ...blankConnection(index + 1),
    inputParameter: INPUT_PARAMETER,
    inputBit: index,
  });
  return [
    ...range(relays).map((index) => output("relay", index, FIRST_RELAY_BIT + index)),
    ...range(outputs).map((index) => output("output", index, index)),
    ...range(inputs).map(input),
    ...range(selectable).map((index) => selectableTerminal(device, index)),
  ];
}

/** The empty action counts as an input here. */
export function getActionDirection(action: ConnectionAction): Direction {
  return isInputAction(action) ? "input" : "output";
}

/** Where the connection is read or driven; nothing if it does not work in that direction. */
export function getConnectionBit(connection: Connection, direction: Direction): BitLocation | undefined {
  if (direction === "input") {
    return "inputBit" in connection ? { parameter: connection.inputParameter, bit: connection.inputBit } : undefined;
  }
  return "outputBit" in connection ? { parameter: connection.outputParameter, bit: connection.outputBit } : undefined;
}

/** The first connection that works in that direction on that bit. */
export function findConnectionAt(
  connections: readonly Connection[],
  direction: Direction,
  { parameter, bit }: BitLocation,
): Connection | undefined {
  return connections.find((connection) => {
    const location = getConnectionBit(connection, direction);
    return location?.parameter === parameter && location.bit === bit;
  });
}
