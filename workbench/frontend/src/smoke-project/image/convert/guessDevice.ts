import { getDataPointsInParam } from "@/data-points";
import { type DamperDevice, type Direction, IO_DEVICES, type IoDevice } from "../../model";
import type { Link, ModuleRecords } from "./moduleRecords";

/** The keys of the data points that can serve a link of each direction. */
const TERMINAL_KEYS: Record<Direction, RegExp> = {
  input: /^digital(Input|Io)\d+$/,
  output: /^digital(Output|OutputRelay|Io)\d+$/,
};

function hasTerminalFor(device: IoDevice, { direction, parameter, bit }: Link): boolean {
  return getDataPointsInParam(parameter, device, 1 << bit).some((key) => TERMINAL_KEYS[direction].test(key));
}

/**
 * For an image without a type list: the damper device that the records call for, or the I/O devices that fit them.
 * An empty list means that no device does.
 */
export function guessDevice({ damperRecords, links }: ModuleRecords, isSimple: boolean): DamperDevice | IoDevice[] {
  if (damperRecords.length === 0) {
    return IO_DEVICES.filter((device) => links.every((link) => hasTerminalFor(device, link)));
  }
  if (links.length > 0) {
    // No damper module has terminals.
    return [];
  }
  // The simple configuration names both dampers of every module, whether it has them or not.
  const hasSecondDamper = damperRecords.some(
    (record) => record.dapStruct.damper2 || (record.damper2Id !== "" && !isSimple),
  );
  return hasSecondDamper ? "QX2-0_004" : "QX2-1_004";
}
