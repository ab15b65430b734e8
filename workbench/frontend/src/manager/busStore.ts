import { create } from "zustand";
import type { AgentState, ModuleDatapoints } from "@/vumo/agentTypes";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";

export type BusStore = AgentState & {
  /** The bus whose agent sent the state; nothing before the first state. */
  searchedBus: BusConnectionProps | undefined;
  /**
   * Over a serial bus, what each module that answered read last, by address, also once nothing is heard on the line:
   * the agent then tells its silence as a short, and its row keeps what it read before.
   */
  lastReadings: ReadonlyMap<string, ModuleDatapoints>;
  updateFromAgentState: (state: AgentState, bus: BusConnectionProps) => void;
};

function sameBus(a: BusConnectionProps | undefined, b: BusConnectionProps): boolean {
  return (
    a?.type === b.type &&
    (a.type === "net" ? a.socketAddr : a.serialPort) === (b.type === "net" ? b.socketAddr : b.serialPort)
  );
}

function lastReadingsOf(state: AgentState, bus: BusConnectionProps, before: BusStore): Map<string, ModuleDatapoints> {
  const readings = new Map<string, ModuleDatapoints>();
  if (bus.type !== "serial") {
    return readings;
  }
  for (const [addr, result] of state.modules) {
    const address = vumoAddrToString(addr);
    const held = sameBus(before.searchedBus, bus) ? before.lastReadings.get(address) : undefined;
    const reading = "dataPoints" in result ? result.dataPoints : result.error === "busShorted" ? held : undefined;
    if (reading) {
      readings.set(address, reading);
    }
  }
  return readings;
}

/**
 * The agent's latest state; it outlives the page. Every message brings all modules as new objects, so a component
 * selects plain values only, and is then drawn again only when its own value has changed.
 */
export const useBusStore = create<BusStore>((set) => ({
  modules: [],
  clients: {},
  scanningAddress: undefined,
  scanStartTime: new Date(0),
  finishedScanning: true,
  finishedReadingDataPoints: true,
  scanProgress: 0,
  searchedBus: undefined,
  lastReadings: new Map(),
  updateFromAgentState: (state, bus) =>
    set((before) => ({ ...state, searchedBus: bus, lastReadings: lastReadingsOf(state, bus, before) })),
}));

// A selector may still be asked about a module that the newest state has dropped.

export function selectAddress({ modules }: BusStore, index: number): string {
  return vumoAddrToString(modules[index]?.[0] ?? {});
}

export function selectError({ modules }: BusStore, index: number): CommunicationError | undefined {
  const result = modules[index]?.[1];
  return result && "error" in result ? result.error : undefined;
}

/** What the module read, or where its serial line is not heard now, what it read before. */
export function selectDataPoints(store: BusStore, index: number): ModuleDatapoints | undefined {
  const result = store.modules[index]?.[1];
  return result && "dataPoints" in result ? result.dataPoints : selectReadBefore(store, index);
}

/** What a module whose serial line is not heard now read before; nothing where it is heard. */
export function selectReadBefore({ modules, lastReadings }: BusStore, index: number): ModuleDatapoints | undefined {
  const entry = modules[index];
  return entry && "error" in entry[1] ? lastReadings.get(vumoAddrToString(entry[0])) : undefined;
}

/** The failures that say nothing of a module: the way to the bus failed, or the bus carries no telegram. */
const LINK_FAILURES: readonly CommunicationError[] = [
  "networkError",
  "centralUnreachable",
  "vumoNetError",
  "busShorted",
  "failedSending",
];

/**
 * Since when, and why, the bus could not be reached, where the newest scan results all failed on the way to it: the
 * rows that were not read since are then what was read before. Nothing while the newest result came over the bus. Over
 * a serial adapter a silence tells nothing of the line: a shorted one is silent at every address.
 */
export function selectUnreachable({
  modules,
  searchedBus,
}: Pick<BusStore, "modules" | "searchedBus">): { since: Date; error: CommunicationError } | undefined {
  const saysNothing: readonly CommunicationError[] =
    searchedBus?.type === "serial" ? [...LINK_FAILURES, "silent"] : LINK_FAILURES;
  let lastReached = 0;
  for (const [, result] of modules) {
    if (!("error" in result) || !saysNothing.includes(result.error)) {
      lastReached = Math.max(lastReached, result.time.getTime());
    }
  }
  let first: { since: Date; error: CommunicationError } | undefined;
  for (const [, result] of modules) {
    const isLater = result.time.getTime() > lastReached && (!first || result.time < first.since);
    if ("error" in result && LINK_FAILURES.includes(result.error) && isLater) {
      first = { since: result.time, error: result.error };
    }
  }
  return first;
}
