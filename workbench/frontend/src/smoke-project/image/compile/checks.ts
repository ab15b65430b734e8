import type { VumoAddr } from "@/vumo/types";
import { GROUPS } from "../../model";
import { toWord } from "../layout";

const MAX_ADDRESS_PART = 63;

export function check(condition: unknown, text: string): asserts condition {
  if (!condition) {
    throw new Error(`Compilation assertion failed: ${text}`);
  }
}

function isIntegerIn(value: number, min: number, max: number): boolean {
  return Number.isInteger(value) && value >= min && value <= max;
}

export function addressWord({ group, station }: Partial<VumoAddr>): number {
  check(group !== undefined, "Missing group");
  check(station !== undefined, "Missing station");
  check(isIntegerIn(group, 0, MAX_ADDRESS_PART), "Group out of range");
  check(isIntegerIn(station, 1, MAX_ADDRESS_PART), "Station out of range");
  check(GROUPS.includes(group), "Group should be standard.");
  return toWord(group, station);
}
