import { INPUT_BIT, OUTPUT_BIT } from "../format";
import { type Attributes, type Component, component } from "../xml";

// The components that the editor expects in every project. The workbench writes them and never reads them back.

const FIRMWARE = { FirmwareFunction: "Yes" };
const INVERT = { InvertChildren: "Yes" };
const AND = { Operation: "AND" };

function signal(
  Type: string,
  Name: string,
  ComplementFunction: string,
  IconIndex: number,
  more?: Attributes,
): Component {
  return component({ Type, Name, ComplementFunction, ...more, IconIndex });
}

function gate(Type: string, Name: string, IoTypeName: string, IconIndex: number): Component {
  return component({ Type, Name, IoTypeName, IconIndex });
}

export const smokeControlFunctions = [
  signal("SetBit", "Standby Output", "Standby Input", 39),
  signal("GetBit", "Standby Input", "Standby Output", 44),
  signal("SetBit", "Fire Alarm Output", "Fire Alarm Input", 39),
  signal("GetBit", "Fire Alarm Input", "Fire Alarm Output", 44),
  signal("SetBit", "Damper Function Test Output", "Damper Function Test Input", 48),
  signal("GetBit", "Damper Function Test Input", "Damper Function Test Output", 45),
  signal("SetBit", "Damper Close Output", "Damper Close Input", 52),
  signal("SetBit", "Damper All Closed Output", "Damper Close Input", 52, AND),
  signal("SetBit", "Damper Open Output", "Damper Open Input", 52, INVERT),
  signal("SetBit", "Damper All Open Output", "Damper Open Input", 52, { ...INVERT, ...AND }),
  signal("GetBit", "Damper Close Input", "Damper Close Output", 51),
  signal("GetBit", "Damper Open Input", "Damper Open Output", 51, INVERT),
  signal("SetBit", "Detector Service Output", "Detector Service Input", 54),
  signal("GetBit", "Detector Service Input", "Detector Service Output", 64, FIRMWARE),
  signal("SetBit", "Reset Detector Output", "Reset Detector Input", 65, FIRMWARE),
  signal("GetBit", "Reset Detector Input", "Reset Detector Output", 53),
  signal("SetWord", "Set Damper Position", "Get Damper Position", 81),
  signal("GetWord", "Get Damper Position", "Set Damper Position", 82),
  signal("SetBit", "Damper Error Output", "Damper Error Input", 49),
  signal("GetBit", "Damper Error Input", "Damper Error Output", 46),
  signal("SetBit", "Detector Error Output", "Detector Error Input", 49),
  signal("SetBit", "Detector Normal Operation Input", "Detector Normal Operation Output", 49),
  signal("GetBit", "Detector Error Input", "Detector Error Output", 46, FIRMWARE),
  signal("SetBit", "Force Open Output", "Force Open Input", 52),
  signal("GetBit", "Force Open Input", "Force Open Output", 51),
  signal("GetBit", "Detector Fire Alarm Input", "Detector Fire Alarm Output", 46, FIRMWARE),
  signal("SetBit", "Communication Error Output", "Communication Error Input", 55),
  signal("SetBit", "Communication Error Input", "Communication Error Output", 62, FIRMWARE),
  gate("WordOrLogic", "OR WORD", "Word", 90),
  gate("WordAndLogic", "AND WORD", "Word", 87),
  gate("BitOrLogic", "OR", "Bit", 73),
  gate("BitAndLogic", "AND", "Bit", 74),
];

const CENTRAL_OUTPUT_PARAMETER = 56;
const CENTRAL_INPUT_PARAMETER = 57;

function centralOutput(BitNumber: number, Action?: string, more?: Attributes): Component {
  const Description = `Digital output ${BitNumber}`;
  return component({
    Type: OUTPUT_BIT,
    Action,
    BitNumber,
    Description,
    ...more,
    Name: `OUT${BitNumber}`,
    Parameter: CENTRAL_OUTPUT_PARAMETER,
  });
}

function centralInput(BitNumber: number, Name: string, Action?: string): Component {
  const Description = `Digital Input ${BitNumber}`;
  return component({ Type: INPUT_BIT, Action, BitNumber, Description, Name, Parameter: CENTRAL_INPUT_PARAMETER });
}

export const vr2Functions = [
  centralOutput(1, "Damper Error Output"),
  centralOutput(2, "Fire Alarm Output", FIRMWARE),
  centralOutput(3, "Detector Service Output"),
  centralOutput(4),
  centralInput(1, "IN1", "Fire Alarm Input"),
  centralInput(2, "Fire Alarm Input Reset"),
  centralInput(3, "Night Mode Input"),
  centralInput(4, "Functional Test Input"),
];

// A damper module's bits, counted from 1.

const STATUS_PARAMETER = 32;
const COMMAND_PARAMETER = 44;
export const COMMUNICATION_ERROR_PARAMETER = 128;
export const COMMUNICATION_ERROR_INPUT = { Type: "VUMO_CommunicationErrorInput", Action: "Communication Error Input" };

function status(Action: string, BitNumber: number): Component {
  return component({ Type: INPUT_BIT, Action, BitNumber, Parameter: STATUS_PARAMETER });
}

function command(Action: string, BitNumber: number): Component {
  return component({ Type: OUTPUT_BIT, Action, BitNumber, Parameter: COMMAND_PARAMETER });
}

export function damperFunctions(damperNumber: number): Component[] {
  const { closed, open, error } =
    damperNumber === 1 ? { closed: 9, open: 10, error: 4 } : { closed: 11, open: 12, error: 6 };
  return [
    status("Damper Close Input", closed),
    status("Damper Open Input", open),
    status("Damper Error Input", error),
    command("Damper Function Test Output", 5),
    status("Damper Function Test Input", 5),
  ];
}

export const detectorFunctions = [
  status("Detector Fire Alarm Input", 14),
  status("Detector Error Input", 16),
  status("Detector Service Input", 15),
  command("Reset Detector Output", 3),
  status("Detector Normal Operation Input", 13),
];

export const damperModuleFunctions = [
  command("Damper Close Output", 4),
  command("Force Open Output", 1),
  status("Standby Input", 1),
  status("Fire Alarm Input", 2),
  command("Fire Alarm Output", 2),
  component({ ...COMMUNICATION_ERROR_INPUT, BitNumber: 2, Parameter: COMMUNICATION_ERROR_PARAMETER }),
];
