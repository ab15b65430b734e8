import { deviceOptions, type VumoDevice } from "@/vumo/VumoDevices";
import { getDataPointParamMask } from "./locations";
import type { DataPoint } from "./schema";
import { type DataPointKey, moduleDataPoints } from "./tables";

export function isDataPointKey(candidate: unknown): candidate is DataPointKey {
  return (
    typeof candidate === "string" && deviceOptions.some((device) => Object.hasOwn(moduleDataPoints[device], candidate))
  );
}

export function getDataPointKeysForDevice(device: VumoDevice): DataPointKey[] {
  return Object.keys(moduleDataPoints[device]) as DataPointKey[];
}

export function getDataPoint(device: VumoDevice, key: DataPointKey): DataPoint | undefined {
  return moduleDataPoints[device][key];
}

/** For a key known to be in the device's table; throws otherwise. */
export function getDataPointUnsafe(device: VumoDevice, key: DataPointKey): DataPoint {
  const dataPoint = getDataPoint(device, key);
  if (!dataPoint) {
    throw new Error(`Data point "${key}" does not exist for "${device}"`);
  }
  return dataPoint;
}

/** The data points that occupy the parameter; with a mask, those that occupy exactly these bits of it. */
export function getDataPointsInParam(param: number, device: VumoDevice, bitmask?: number): DataPointKey[] {
  return getDataPointKeysForDevice(device).filter((key) => {
    const mask = getDataPointParamMask(param, getDataPointUnsafe(device, key));
    return mask !== 0 && (bitmask === undefined || mask === bitmask);
  });
}

export function getAllDataPointInParam(param: number, bitmask?: number): [DataPointKey, VumoDevice][] {
  return deviceOptions.flatMap((device) =>
    getDataPointsInParam(param, device, bitmask).map((key): [DataPointKey, VumoDevice] => [key, device]),
  );
}
