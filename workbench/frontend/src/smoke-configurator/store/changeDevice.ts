import type { TFunction } from "i18next";
import { randomId } from "@/common/utils";
import {
  type Connection,
  type DamperDevice,
  type DamperModule,
  type Direction,
  defaultDamperName,
  findConnectionAt,
  generateConnectionsForIOModule,
  getConnectionBit,
  type IoDevice,
  type IoModule,
  isDamperDevice,
  isOutputAction,
  type Module,
  NO_ACTION,
  type Project,
  type SupportedDevice,
  type UnkownIoModule,
} from "@/smoke-project/model";
import { getModuleDamperNumbers } from "@/vumo/VumoDevices";

function changeDamperDevice(module: DamperModule, deviceType: DamperDevice, t: TFunction): DamperModule {
  const dampers = getModuleDamperNumbers(deviceType).map(
    (_, index) =>
      module.dampers[index] ?? { id: randomId(), name: defaultDamperName(module.address, index, t), enabled: true },
  );
  return { ...module, deviceType, dampers };
}

function directionOf({ type, action }: Connection): Direction {
  return type !== "input" && isOutputAction(action) ? "output" : "input";
}

/** Each configured connection moves to the new model's terminal on the same bit, if it has one. */
function changeIoDevice(module: IoModule | UnkownIoModule, deviceType: IoDevice): IoModule {
  const blanks = generateConnectionsForIOModule(deviceType);
  const carried = new Map<Connection, Connection>();
  for (const old of module.connections.filter(({ name, action }) => name !== "" || action !== NO_ACTION)) {
    const direction = directionOf(old);
    const bit = getConnectionBit(old, direction);
    const blank = bit && findConnectionAt(blanks, direction, bit);
    if (blank) {
      const { action, name, associatedFirecellIds } = old;
      carried.set(blank, { ...blank, action, name, associatedFirecellIds } as Connection);
    }
  }
  return { ...module, type: "IO", deviceType, connections: blanks.map((blank) => carried.get(blank) ?? blank) };
}

/** The module as another product of its own kind. */
export function buildChangeDevice(project: Project, id: string, device: SupportedDevice, t: TFunction): Module {
  const module = project.modules.find((candidate) => candidate.id === id);
  if (!module) {
    throw new Error(`buildChangeDevice failed to find module with id: ${id}`);
  }
  if (module.deviceType === device) {
    return module;
  }
  if (module.type === "Damper") {
    if (!isDamperDevice(device)) {
      throw new Error("Cannot switch to I/O module from damper module");
    }
    return changeDamperDevice(module, device, t);
  }
  if (isDamperDevice(device)) {
    throw new Error("Cannot switch to damper module from I/O module");
  }
  return changeIoDevice(module, device);
}
