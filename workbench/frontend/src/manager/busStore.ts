import { create } from "zustand";
import type { AgentState, ModuleDatapoints } from "@/vumo/agentTypes";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";

export type BusStore = AgentState & {
  /** The bus whose agent sent the state; nothing before the first state. */
  searchedBus: BusConnectionProps | undefined;
  updateFromAgentState: (state: AgentState, bus: BusConnectionProps) => void;
};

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
  updateFromAgentState: (state, bus) => set({ ...state, searchedBus: bus }),
}));

// A selector may still be asked about a module that the newest state has dropped.

export function selectAddress({ modules }: BusStore, index: number): string {
  return vumoAddrToString(modules[index]?.[0] ?? {});
}

export function selectError({ modules }: BusStore, index: number): CommunicationError | undefined {
  const result = modules[index]?.[1];
  return result && "error" in result ? result.error : undefined;
}

export function selectDataPoints({ modules }: BusStore, index: number): ModuleDatapoints | undefined {
  const result = modules[index]?.[1];
  return result && "dataPoints" in result ? result.dataPoints : undefined;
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
 * rows that were not read since are then what was read before. Nothing while the newest result came over the bus.
 */
export function selectUnreachable({ modules }: BusStore): { since: Date; error: CommunicationError } | undefined {
  let lastReached = 0;
  for (const [, result] of modules) {
    if (!("error" in result) || !LINK_FAILURES.includes(result.error)) {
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
