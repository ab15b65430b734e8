import type { TFunction } from "i18next";
import {
  createModule,
  defaultProject,
  ensureFireCell,
  isSupportedDeviceType,
  type Module,
  type Project,
  STATIONS,
} from "@/smoke-project/model";
import type { AgentState, DataPoint, ModuleDatapoints } from "@/vumo/agentTypes";
import { getValue } from "@/vumo/agentUtils";
import type { CommunicationError, VumoAddr } from "@/vumo/types";

export const SCAN_DATA_POINTS: readonly DataPoint[] = ["deviceType", "variant", "option"];

export type ScanStep =
  "checkDefault" | "notDefaultWarning" | "start" | "scanning" | "success" | "failure" | "checkFailure";

export type Scan = {
  step: ScanStep;
  /** From 0 to 1. */
  progress: number;
  currentAddress: Partial<VumoAddr>;
  unknownModules: [type: string, count: number][];
  /** Where something answered that could not be read, so that the project lacks what is there. */
  unreadAddresses: [address: VumoAddr, error: CommunicationError][];
  project?: Project;
};

/** The names that the module could have in the catalog, the most exact first. */
function candidatesOf({ deviceType, ...points }: ModuleDatapoints): string[] {
  const variant = getValue(points.variant);
  const option = getValue(points.option);
  if (variant === undefined) {
    return [deviceType];
  }
  const family = `${deviceType}-${variant}`;
  return [
    ...(option === undefined ? [] : [`${family}_${String(option).padStart(3, "0")}`]),
    // Every option of a QX2 can do what the standard one does.
    ...(deviceType === "QX2" ? [`${family}_004`] : []),
    family,
    deviceType,
  ];
}

/** The finish flags may be left from before the agent heard which data points this client wants. */
function isFinished(agent: AgentState, clientId: string): boolean {
  const active = agent.clients[clientId]?.activeDataPoints ?? [];
  const isRegistered = SCAN_DATA_POINTS.every((point) => active.includes(point));
  return agent.finishedScanning && isRegistered && agent.finishedReadingDataPoints;
}

/** What the agent has found so far, as a project. */
export function evaluateScan(agent: AgentState, clientId: string, pin: string, t: TFunction): Scan {
  const modules: Module[] = [];
  const unknown = new Map<string, number>();
  const unread: Scan["unreadAddresses"] = [];
  for (const [address, result] of agent.modules) {
    if (!STATIONS.includes(address.station)) {
      continue;
    }
    if ("error" in result) {
      if (result.error !== "silent") {
        unread.push([address, result.error]);
      }
      continue;
    }
    const candidates = candidatesOf(result.dataPoints);
    const product = candidates.find(isSupportedDeviceType);
    if (product) {
      modules.push(createModule(product, address, [1], t));
    } else {
      const [type = ""] = candidates;
      unknown.set(type, (unknown.get(type) ?? 0) + 1);
    }
  }
  const outcome = modules.length > 0 ? "success" : "failure";
  return {
    step: isFinished(agent, clientId) ? outcome : "scanning",
    progress: agent.scanProgress,
    currentAddress: agent.scanningAddress ?? {},
    unknownModules: [...unknown].sort(([a], [b]) => (a < b ? -1 : 1)),
    unreadAddresses: unread,
    project: { ...defaultProject(pin), modules, fireCells: ensureFireCell([], 1) },
  };
}
