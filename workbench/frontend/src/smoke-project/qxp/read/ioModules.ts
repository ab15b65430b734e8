import { randomId } from "@/common/utils";
import { vumoAddrToString } from "@/vumo/utils";
import { isIoModule, vumoDevices } from "@/vumo/VumoDevices";
import {
  type Connection,
  type ConnectionType,
  generateConnectionsForIOModule,
  getIoCounts,
  type IoDevice,
  type IoModule,
  isInputAction,
  isOutputAction,
  NO_ACTION,
} from "../../model";
import { hasSeparateBits, INPUT_BIT, OUTPUT_BIT } from "../format";
import { attribute, findComponents } from "../xml";
import type { FireCellElement } from "./fireCells";
import { findDevice, readAddress, readNameAndDescription } from "./moduleFields";
import type { Report } from "./report";

const PLACEHOLDER_NAME = /^(IN|OUT|IO|RELAY)\d+$/;

/** The elements of one connection; the same element twice for a terminal with one bit for both directions. */
type Bits = { input?: Element; output?: Element };

/** Deals a module's bit elements out to its connections, in their order. Gives nothing once a kind runs out. */
function bitDealer(module: Element, device: IoDevice): (type: ConnectionType) => Bits | undefined {
  const { relays, outputs, inputs, selectable } = getIoCounts(device);
  const separate = hasSeparateBits(device) ? selectable : 0;
  const rest = findComponents(module, OUTPUT_BIT, INPUT_BIT);
  const outputBits = rest.splice(0, relays + outputs + separate);
  const inputBits = rest.splice(0, inputs + separate);

  return (type) => {
    if (type === "selectable" && !hasSeparateBits(device)) {
      const shared = rest.shift();
      return shared && { input: shared, output: shared };
    }
    const bits = {
      ...(type !== "input" && { output: outputBits.shift() }),
      ...((type === "input" || type === "selectable") && { input: inputBits.shift() }),
    };
    return Object.values(bits).every(Boolean) ? bits : undefined;
  };
}

function readName(bit: Element | undefined, hasAction: boolean): string {
  const name = attribute(bit, "Name");
  const mark = attribute(bit, "NameIsPlaceholder");
  const isPlaceholder = mark === "Yes" || (mark !== "No" && !hasAction && PLACEHOLDER_NAME.test(name));
  return isPlaceholder ? "" : name;
}

const isInverted = (element: Element | undefined) => attribute(element, "Inverted") === "Yes";

/** Reads a file's I/O modules, and gathers what is reported once for the whole file. */
class IoModuleReader {
  private readonly cellNumbers: Map<string | null, number>;
  private readonly invertedActions: Set<string>;
  private readonly brokenTargets = new Set<string | null>();
  private readonly conflictingModules = new Set<string>();
  private hasMissingBits = false;
  private hasInvertedBits = false;

  constructor(
    smokeControl: Element,
    fireCells: FireCellElement[],
    private readonly report: Report,
  ) {
    const identified = fireCells.filter(({ element }) => element.hasAttribute("ID"));
    this.cellNumbers = new Map(identified.map(({ element, cell }) => [element.getAttribute("ID"), cell.id]));
    const functions = findComponents(smokeControl, "SetBit", "GetBit");
    this.invertedActions = new Set(functions.filter(isInverted).map((element) => attribute(element, "Name")));
  }

  readModule(element: Element): IoModule {
    const deviceType = this.readDevice(element);
    const address = readAddress(element);
    const nextBits = bitDealer(element, deviceType);
    const connections = generateConnectionsForIOModule(deviceType).map((blank) => {
      const bits = nextBits(blank.type);
      this.hasMissingBits ||= !bits;
      return bits ? this.readConnection(blank, bits, vumoAddrToString(address)) : blank;
    });
    const texts = readNameAndDescription(element, deviceType, vumoDevices[deviceType].hazeEditorHelpText);
    return { type: "IO", id: randomId(), address, deviceType, ...texts, connections };
  }

  reportNotes(): void {
    const { note } = this.report;
    if (this.hasMissingBits) {
      note("io_connection_mismatch");
    }
    if (this.brokenTargets.size > 0) {
      note("broken_references", { num: this.brokenTargets.size });
    }
    for (const vumoAddr of this.conflictingModules) {
      note("conflicting_io_actions", { vumoAddr });
    }
    // A project has no inverted connections: writing it back would make such a fire input work the other way round.
    if (this.hasInvertedBits) {
      note("unsupported_io");
    }
  }

  private readDevice(element: Element): IoDevice {
    const productName = element.getAttribute("ProductName");
    const device = findDevice(productName);
    if (!device) {
      throw this.report.failure("io_unknown", { productName: productName ?? "?" });
    }
    if (!isIoModule(device)) {
      throw this.report.failure("io_claim", { productName: productName ?? "?" });
    }
    return device;
  }

  /** Where a terminal has an action in both directions, the input's is kept. */
  private readConnection(blank: Connection, { input, output }: Bits, vumoAddr: string): Connection {
    const inputAction = [attribute(input, "Action")].find(isInputAction);
    const outputAction = [attribute(output, "Action")].find(isOutputAction);
    const action = inputAction || outputAction || NO_ACTION;
    const bit = inputAction ? input : (output ?? input);
    if (inputAction && outputAction) {
      this.conflictingModules.add(vumoAddr);
    }
    this.hasInvertedBits ||= action !== NO_ACTION && isInverted(bit) !== this.invertedActions.has(action);
    const name = readName(bit, action !== NO_ACTION);
    // The action came from a bit of a direction that this connection has.
    return { ...blank, action, name, associatedFirecellIds: bit ? this.readFireCells(bit) : [] } as Connection;
  }

  private readFireCells(bit: Element): number[] {
    const cells = new Set<number>();
    for (const reference of findComponents(bit, "Reference")) {
      const target = reference.getAttribute("TargetID");
      const cell = this.cellNumbers.get(target);
      if (cell === undefined) {
        this.brokenTargets.add(target);
      } else {
        cells.add(cell);
      }
    }
    return [...cells];
  }
}

export function readIoModules(
  smokeControl: Element,
  centralUnit: Element,
  fireCells: FireCellElement[],
  report: Report,
): IoModule[] {
  const reader = new IoModuleReader(smokeControl, fireCells, report);
  const modules = findComponents(centralUnit, "IOModule").map((element) => reader.readModule(element));
  reader.reportNotes();
  return modules;
}
