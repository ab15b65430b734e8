import { range } from "@/common/utils";
import {
  type Connection,
  type Direction,
  getConnectionBit,
  type IoModule,
  isInputAction,
  isOutputAction,
  NO_ACTION,
} from "../../model";
import { INPUT_BIT, OUTPUT_BIT } from "../format";
import { type Attributes, type Component, component } from "../xml";

const TERMINALS_PER_FOLDER = 8;

/** `placeholder` names a bit that has no name; both are followed by the position. */
type BitLabel = { placeholder: string; description: string };
const LABELS = {
  input: { placeholder: "IN", description: "Digital input" },
  output: { placeholder: "OUT", description: "Digital output" },
  relay: { placeholder: "RELAY", description: "Relay output" },
  selectable: { placeholder: "IO", description: "Digital I/O" },
} satisfies Record<string, BitLabel>;

/** The connection's bit for that direction, if it has one. Action and fire cells go with the action's direction. */
function bitComponents(connection: Connection, direction: Direction, label: BitLabel, more?: Attributes): Component[] {
  const location = getConnectionBit(connection, direction);
  if (!location) {
    return [];
  }
  const { name, position, action, associatedFirecellIds } = connection;
  const carriesAction = direction === "input" ? isInputAction(action) : isOutputAction(action);
  const attributes = {
    Name: name || `${label.placeholder}${position}`,
    NameIsPlaceholder: name ? "No" : "Yes",
    Description: `${label.description} ${position}`,
    Action: carriesAction ? action : NO_ACTION,
    Type: direction === "input" ? INPUT_BIT : OUTPUT_BIT,
    Parameter: location.parameter,
    BitNumber: location.bit + 1,
    ...more,
  };
  const references = associatedFirecellIds.map((TargetID) => component({ Type: "Reference", TargetID }));
  return [component(attributes, carriesAction ? references : [])];
}

/** One bit for each terminal, turned the way of its action. */
function bidirectionalFolders(connections: readonly Connection[]): Component[] {
  const bits = connections.flatMap((connection) =>
    bitComponents(connection, isOutputAction(connection.action) ? "output" : "input", LABELS.selectable, {
      Bidirectional: "Yes",
    }),
  );
  return range(Math.ceil(bits.length / TERMINALS_PER_FOLDER)).map((folder) => {
    const start = folder * TERMINALS_PER_FOLDER;
    const members = bits.slice(start, start + TERMINALS_PER_FOLDER);
    return component({ Name: `I/O ${start + 1}-${start + members.length}`, Type: "Folder" }, members);
  });
}

export function ioBitComponents({ deviceType, connections }: IoModule): Component[] {
  if (deviceType === "N27") {
    return bidirectionalFolders(connections);
  }
  return [
    ...connections.flatMap((connection) =>
      bitComponents(connection, "output", connection.type === "relay" ? LABELS.relay : LABELS.output),
    ),
    ...connections.flatMap((connection) => bitComponents(connection, "input", LABELS.input)),
  ];
}
