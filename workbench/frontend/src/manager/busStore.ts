import { create } from "zustand";
import { type AgentState, type AgentValue, DATA_POINTS, type ModuleDatapoints } from "@/vumo/agentTypes";
import { getValue } from "@/vumo/agentUtils";
import { UNREACHED } from "@/vumo/client/VumoBusConnection";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { LINE_GONE } from "@/vumo/useLatestAnswer";
import { vumoAddrToString } from "@/vumo/utils";

/** Since when, and why, the way to the bus has failed at every address asked. */
export type Unreachable = { since: Date; error: CommunicationError };

export type BusStore = AgentState & {
  /** The bus whose agent sent the state; nothing before the first state. */
  searchedBus: BusConnectionProps | undefined;
  /**
   * What each module that answered read last, by address, also once the way to the bus has failed: the agent then
   * tells that failure at the module's address, which says nothing of the module, and its row keeps what it read
   * before. Over a serial adapter the agent tells the silence of a line on which nothing answers as a short.
   */
  lastReadings: ReadonlyMap<string, ModuleDatapoints>;
  /** Since the first of the newest results that all failed on the way to the bus; nothing while the bus answers. */
  unreachable: Unreachable | undefined;
  updateFromAgentState: (state: AgentState, bus: BusConnectionProps) => void;
};

/** Whether a failure says nothing of a module: the way to the bus failed, or the bus carries no telegram. */
export function isLinkFailure(error: CommunicationError | undefined): boolean {
  return error !== undefined && UNREACHED.includes(error);
}

function sameBus(a: BusConnectionProps | undefined, b: BusConnectionProps): boolean {
  return (
    a?.type === b.type &&
    (a.type === "net" ? a.socketAddr : a.serialPort) === (b.type === "net" ? b.socketAddr : b.serialPort)
  );
}

function isLinkError(value: AgentValue<unknown>): boolean {
  return typeof value === "object" && "error" in value && isLinkFailure(value.error);
}

/**
 * What the module read last of each data point: a reading that failed on the way to the bus keeps the one before,
 * where the module is the same as far as its probe tells.
 */
function latestOf(held: ModuleDatapoints | undefined, read: ModuleDatapoints): ModuleDatapoints {
  const isSame =
    held !== undefined && held.deviceType === read.deviceType && getValue(held.fwVer) === getValue(read.fwVer);
  if (!isSame) {
    return read;
  }
  const latest = { ...read };
  for (const kind of DATA_POINTS) {
    if (kind !== "deviceType" && isLinkError(read[kind])) {
      Object.assign(latest, { [kind]: held[kind] });
    }
  }
  return latest;
}

function lastReadingsOf(state: AgentState, bus: BusConnectionProps, before: BusStore): Map<string, ModuleDatapoints> {
  const readings = new Map<string, ModuleDatapoints>();
  for (const [addr, result] of state.modules) {
    const address = vumoAddrToString(addr);
    const held = sameBus(before.searchedBus, bus) ? before.lastReadings.get(address) : undefined;
    const reading =
      "dataPoints" in result ? latestOf(held, result.dataPoints) : isLinkFailure(result.error) ? held : undefined;
    if (reading) {
      readings.set(address, reading);
    }
  }
  return readings;
}

/**
 * Since when the bus could not be reached, where the newest scan results all failed on the way to it, and why: the
 * newest failure, whatever the kind of the first. The dimmed rows are then what was read before. Nothing while the
 * newest result came over the bus. Over a serial adapter a silence tells that the adapter answers, but nothing of its
 * line: a shorted one is silent at every address. Each failure at an address replaces the one before, so the time of a
 * failure that goes on is kept from `before`.
 */
export function findUnreachable(
  { modules }: Pick<AgentState, "modules">,
  bus: BusConnectionProps | undefined,
  before?: Unreachable,
): Unreachable | undefined {
  // A module answered, or failed on its own; or the bus was reached, if only to find an address silent.
  let lastAnswered = 0;
  let lastReached = 0;
  for (const [, result] of modules) {
    if (!("error" in result) || !isLinkFailure(result.error)) {
      const time = result.time.getTime();
      lastAnswered = Math.max(lastAnswered, "error" in result && result.error === "silent" ? 0 : time);
      lastReached = Math.max(lastReached, time);
    }
  }
  const reachedAfter = (error: CommunicationError) =>
    bus?.type === "serial" && LINE_GONE.includes(error) ? lastAnswered : lastReached;
  let first: Unreachable | undefined;
  let newest: Unreachable | undefined;
  for (const [, result] of modules) {
    if ("error" in result && isLinkFailure(result.error) && result.time.getTime() > reachedAfter(result.error)) {
      const failure = { since: result.time, error: result.error };
      first = !first || result.time < first.since ? failure : first;
      newest = !newest || result.time >= newest.since ? failure : newest;
    }
  }
  if (!first || !newest) {
    return undefined;
  }
  const goesOn = before && before.since < first.since && before.since.getTime() > reachedAfter(first.error);
  return { since: goesOn ? before.since : first.since, error: newest.error };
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
  unreachable: undefined,
  updateFromAgentState: (state, bus) =>
    set((before) => ({
      ...state,
      searchedBus: bus,
      lastReadings: lastReadingsOf(state, bus, before),
      unreachable: findUnreachable(state, bus, sameBus(before.searchedBus, bus) ? before.unreachable : undefined),
    })),
}));

// A selector may still be asked about a module that the newest state has dropped.

export function selectAddress({ modules }: BusStore, index: number): string {
  return vumoAddrToString(modules[index]?.[0] ?? {});
}

export function selectError({ modules }: BusStore, index: number): CommunicationError | undefined {
  const result = modules[index]?.[1];
  return result && "error" in result ? result.error : undefined;
}

/** What the module read, or where the way to the bus has failed since, what it read before. */
export function selectDataPoints(store: BusStore, index: number): ModuleDatapoints | undefined {
  const result = store.modules[index]?.[1];
  return result && "dataPoints" in result ? result.dataPoints : selectReadBefore(store, index);
}

/** What a module read before the way to the bus failed; nothing where it has been read since. */
export function selectReadBefore({ modules, lastReadings }: BusStore, index: number): ModuleDatapoints | undefined {
  const entry = modules[index];
  return entry && "error" in entry[1] ? lastReadings.get(vumoAddrToString(entry[0])) : undefined;
}

/** Whether any row shows what its module read before the way to the bus failed. */
export function selectHasReadBefore({ modules, lastReadings }: BusStore): boolean {
  return modules.some(([addr, result]) => "error" in result && lastReadings.has(vumoAddrToString(addr)));
}
