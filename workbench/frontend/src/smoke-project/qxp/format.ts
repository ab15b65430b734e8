import type { Do4, IoDevice } from "../model";

export const INPUT_BIT = "VUMO_InputBit";
export const OUTPUT_BIT = "VUMO_OutputBit";

/** A time of day is stored as a fraction of a day. */
export const DECIMAL_HOUR = 0.0416666666666667;
export const DECIMAL_MINUTE = 0.000694444444444;

/** The central unit's attribute for each state of its output 4. */
export const DO4_ATTRIBUTES: Readonly<Record<keyof Do4, string>> = {
  fire: "Fire",
  functionTest: "FunctionTest",
  nightMode: "Night",
  sumAlarm: "SumAlarm",
};

/** Whether each selectable terminal has two components, one for its output bit and one for its input bit. */
export function hasSeparateBits(device: IoDevice): boolean {
  return device === "LG1" || device === "T03";
}
