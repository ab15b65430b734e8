import {
  BITS_PER_PARAMETER,
  blankConnection,
  type Connection,
  findConnectionAt,
  generateConnectionsForIOModule,
  INPUT_PARAMETER,
  type IoDevice,
  NO_ACTION,
  OUTPUT_PARAMETER,
} from "../../model";
import type { Link, ModuleError } from "./moduleRecords";

/** Where a terminal has both, the input is the one that is kept. */
function inputsFirst(links: readonly Link[]): Link[] {
  return [
    ...links.filter((link) => link.direction === "input"),
    ...links.filter((link) => link.direction === "output"),
  ];
}

function applyLink(connection: Connection, link: Link, errors: Set<ModuleError>): void {
  if (connection.action !== NO_ACTION && connection.action !== link.action) {
    errors.add("conflicting_io_actions");
    return;
  }
  connection.action = link.action;
  connection.name ||= link.name;
  if (connection.name !== link.name) {
    errors.add("conflicting_io_name");
  }
  connection.associatedFirecellIds.push(link.fireCell);
}

/** All the model's connections, with the links applied. */
export function convertConnections(device: IoDevice, links: readonly Link[], errors: Set<ModuleError>): Connection[] {
  const connections = generateConnectionsForIOModule(device);
  for (const link of inputsFirst(links)) {
    const connection = findConnectionAt(connections, link.direction, link);
    if (connection) {
      applyLink(connection, link, errors);
    } else {
      errors.add("unknown_io_parameter");
    }
  }
  return connections;
}

function connectionFor({ direction, parameter, bit }: Link): Connection {
  const blank = (firstParameter: number) =>
    blankConnection(BITS_PER_PARAMETER * (parameter - firstParameter) + bit + 1);
  return direction === "input"
    ? { type: "input", ...blank(INPUT_PARAMETER), inputParameter: parameter, inputBit: bit }
    : { type: "output", ...blank(OUTPUT_PARAMETER), outputParameter: parameter, outputBit: bit };
}

/** For a module of unknown model: just the connections that the links show it to have. */
export function inferConnections(links: readonly Link[], errors: Set<ModuleError>): Connection[] {
  const connections: Connection[] = [];
  for (const link of inputsFirst(links)) {
    let connection = findConnectionAt(connections, link.direction, link);
    if (!connection) {
      connection = connectionFor(link);
      connections.push(connection);
    }
    applyLink(connection, link, errors);
  }
  return connections;
}
