import type { TFunction } from "i18next";
import type { VumoDevice } from "@/vumo/VumoDevices";
import { getDataPointParamMask } from "./locations";
import { getDataPoint } from "./lookup";
import type { BoolDataPoint, DataPoint, NumberDataPoint } from "./schema";
import type { DataPointKey } from "./tables";

const BITS_PER_PARAM = 16;
/** More digits than a 16-bit value times a scale can carry, and fewer than the noise of that multiplication. */
const SHOWN_DIGITS = 12;

function getDataPointParamMaskOffset({ param: location }: DataPoint): number {
  return "bit" in location ? location.bit : 0;
}

function readField(paramValue: number, dataPoint: DataPoint): number {
  const mask = getDataPointParamMask(dataPoint.param.param, dataPoint);
  return (paramValue & mask) >>> getDataPointParamMaskOffset(dataPoint);
}

export function scaleDataPointValue(value: number, { scale = 1, offset = 0 }: NumberDataPoint): number {
  return value * scale + offset;
}

/** Nothing when that one parameter does not hold the whole data point. */
export function paramValueToDataPointValue(
  param: number,
  paramValue: number,
  dataPoint: NumberDataPoint | BoolDataPoint,
): number | boolean | undefined {
  const location = dataPoint.param;
  if (location.type === "multiParam" || location.param !== param) {
    return undefined;
  }
  const raw = readField(paramValue, dataPoint);
  if (dataPoint.type === "bool") {
    return raw !== 0;
  }
  const range = 2 ** (location.type === "partialParam" ? location.bitLength : BITS_PER_PARAM);
  const isNegative = dataPoint.type === "signed" && raw >= range / 2;
  return scaleDataPointValue(isNegative ? raw - range : raw, dataPoint);
}

/** The translated name of the value; nothing when the device lacks the data point or the value has no name. */
export function paramValueToEnumValue(
  paramValue: number,
  key: DataPointKey,
  device: VumoDevice,
  t: TFunction,
): string | undefined {
  const dataPoint = getDataPoint(device, key);
  if (dataPoint?.type !== "enum") {
    return undefined;
  }
  const raw = readField(paramValue, dataPoint);
  const name = Object.keys(dataPoint.values).find((candidate) => dataPoint.values[candidate] === raw);
  return name && t(`data_point.enum_values.${key}.${name}`);
}

export function formatDataPointValue(
  key: DataPointKey,
  dataPoint: DataPoint,
  value: number | boolean | string,
  t: TFunction,
): string {
  if (key === "groupAddress" || key === "stationAddress") {
    return String(value).padStart(2, "0");
  }
  if (key === "watchdogTimeout" && value === 0) {
    return t("data_point.watchdog_disabled");
  }
  // 3 × 0.1 is shown as 0.3, not as 0.30000000000000004.
  const shown = typeof value === "number" ? Number(value.toPrecision(SHOWN_DIGITS)) : value;
  if ("unit" in dataPoint && dataPoint.unit) {
    return t(`data_point.unit.${dataPoint.unit}`, { value: shown });
  }
  if (typeof value === "boolean") {
    return t(value ? "data_point.true" : "data_point.false");
  }
  return String(shown);
}

type Digit = "0" | "1" | "2" | "3" | "4" | "5" | "6" | "7" | "8" | "9";

/** The key with each run of digits replaced by "#". */
export type TranslationKeyify<Key extends string, Done extends string = ""> = Key extends `${infer First}${infer Rest}`
  ? TranslationKeyify<Rest, First extends Digit ? (Done extends `${string}#` ? Done : `${Done}#`) : `${Done}${First}`>
  : Done;

/** Numbered data points share one text: `digitalInput16Shorted` gives "digitalInput#Shorted" and [16]. */
export function dataPointKeyToTranslationKey<Key extends DataPointKey>(key: Key): [TranslationKeyify<Key>, number[]] {
  const numbers = key.match(/\d+/g)?.map(Number) ?? [];
  return [key.replace(/\d+/g, "#") as TranslationKeyify<Key>, numbers];
}

export function getDataPointDisplayName(key: DataPointKey, t: TFunction): string {
  const [translationKey, numbers] = dataPointKeyToTranslationKey(key);
  return t(`data_point.display_name.${translationKey}`, { numbers });
}
