import type { TFunction } from "i18next";
import { randomId } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { compareVumoAddrs, isCompleteVumoAddr, vumoAddrToKey } from "@/vumo/utils";
import { getModuleDamperNumbers, supportsGroup } from "@/vumo/VumoDevices";
import { generateConnectionsForIOModule } from "./connections";
import { ALL_ADDRESSES } from "./constants";
import { getUsedFireCellIds } from "./fireCells";
import { defaultDamperName } from "./names";
import {
  type DamperDevice,
  type DamperModule,
  type IoDevice,
  type IoModule,
  isDamperDevice,
  type Module,
  type SupportedDevice,
} from "./schema";

/** `fireCells` applies to a damper module only, and defaults to fire cell 1. */
export function createModule(
  deviceType: SupportedDevice,
  address: Partial<VumoAddr>,
  fireCells: number[] | undefined,
  t: TFunction,
  id = randomId(),
): DamperModule | IoModule {
  const common = { id, address, name: "", description: "" };
  if (!isDamperDevice(deviceType)) {
    return { type: "IO", ...common, deviceType, connections: generateConnectionsForIOModule(deviceType) };
  }
  return {
    type: "Damper",
    ...common,
    deviceType,
    dampers: getModuleDamperNumbers(deviceType).map((_, index) => ({
      id: randomId(),
      name: defaultDamperName(address, index, t),
      enabled: true,
    })),
    alarm: { id: randomId(), name: "", enabled: false },
    associatedFirecells: fireCells ?? [1],
  };
}

export function getDamperModules(modules: readonly Module[]): DamperModule[] {
  return modules.filter((module) => module.type === "Damper");
}

/** The I/O modules whose model is known. */
export function getIoModules(modules: readonly Module[]): IoModule[] {
  return modules.filter((module) => module.type === "IO");
}

/** A stably sorted copy. */
export function sortModulesByAddress(modules: readonly Module[]): Module[] {
  return [...modules].sort((a, b) => compareVumoAddrs(a.address, b.address));
}

/**
 * Damper modules fill group 0 from the bottom and I/O modules from the top; then both go on in the other groups.
 * The address is incomplete when the device has nowhere left to go.
 */
export function findFirstAvailableAddress(deviceType: SupportedDevice, modules: readonly Module[]): Partial<VumoAddr> {
  const taken = new Set(
    modules
      .map((module) => module.address)
      .filter(isCompleteVumoAddr)
      .map(vumoAddrToKey),
  );
  const free = ALL_ADDRESSES.filter((address) => !taken.has(vumoAddrToKey(address)));
  const inGroup0 = free.filter((address) => address.group === 0).at(isDamperDevice(deviceType) ? 0 : -1);
  if (inGroup0) {
    return inGroup0;
  }
  return supportsGroup(deviceType) ? (free[0] ?? {}) : { group: 0 };
}

export type ModuleTotals = {
  /** Enabled dampers. */
  dampers: number;
  /** Enabled alarm points. */
  alarmPoints: number;
  damperModules: number;
  ioModules: number;
  damperModulesByDevice: Map<DamperDevice, number>;
  ioModulesByDevice: Map<IoDevice | "unknown", number>;
  /** Fire cells that a damper module uses. */
  fireCells: number;
};

function tally<Key>(keys: Key[]): Map<Key, number> {
  const counts = new Map<Key, number>();
  for (const key of keys) {
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  return counts;
}

export function getModuleTotals(modules: readonly Module[]): ModuleTotals {
  const damperModules = getDamperModules(modules);
  const ioModules = modules.filter((module) => module.type !== "Damper");
  return {
    dampers: damperModules.flatMap((module) => module.dampers).filter((damper) => damper.enabled).length,
    alarmPoints: damperModules.filter((module) => module.alarm.enabled).length,
    damperModules: damperModules.length,
    ioModules: ioModules.length,
    damperModulesByDevice: tally(damperModules.map((module) => module.deviceType)),
    ioModulesByDevice: tally(ioModules.map((module) => (module.type === "IO" ? module.deviceType : "unknown"))),
    fireCells: getUsedFireCellIds(modules).size,
  };
}
