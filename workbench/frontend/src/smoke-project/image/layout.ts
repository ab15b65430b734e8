import type { VumoAddr } from "@/vumo/types";
import type { ComlistIoType } from "../model";

// The smoke configuration in the central unit's EEPROM:
//
//   0x42–0x46  settings
//   0x100      header, 16 words; from version 0x0102 on, 16 more that point to the module lists
//   then       com list (the records), user logic, address slices, type list, description list, string pool
//
// Pointers and sizes count bytes from parameter 0, and a pointer of 0 means none.

/** Values by parameter number; a parameter that is not written has no entry. */
export type ParameterList = readonly (number | undefined)[];

export const PARAM_COUNT = 0x4000;
export const BYTES_PER_WORD = 2;
export const NO_POINTER = 0;
export const END_OF_LIST = 0;

export const WATCHDOG_PARAM = 0x42;
export const DO4_PARAM = 0x43;
/** Only the simple configuration uses it. */
export const MAX_STATION_PARAM = 0x44;
export const LANGUAGE_PARAM = 0x45;
export const INTERVAL_PARAM = 0x46;

export const HEADER_PARAM = 0x100;
export const HEADER_WORDS = 16;
/** The high word; the low word follows. */
export const CHECKSUM_PARAM = 0x106;

export const MAGIC = { hazeEdit: 0xcfda, simple: 0xc0de } as const;
export const EXTENDED_HEADER_VERSION = 0x0102;
export const NAME_WORDS = 8;

export const DO4_FLAGS = { functionTest: 0x1, nightMode: 0x2, sumAlarm: 0x4, fire: 0x8 } as const;
export const DAP_FLAGS = { damper1: 0x01, damper2: 0x02, alarm: 0x04, regulating1: 0x10, regulating2: 0x20 } as const;

/** Beside the weekday bits of an exercise record: the function test is started by an input. */
export const STARTED_BY_INPUT = 0x80;

/** The high byte of a record's first word; the low byte is its fire cell. */
export const RECORD_TYPE = { exercise: 0xfe, damperAlarmPoint: 0xda, moveRam: 0xdd } as const;
export const IO_RECORD_TYPE: Readonly<Record<ComlistIoType, number>> = {
  damper_failure_output: 0xdf,
  fire_input: 0xf1,
  fire_output: 0xf0,
  exercise_input: 0xe1,
  exercise_output: 0xe0,
  communication_failure_output: 0xcf,
};
export const IO_RECORD_KINDS = Object.keys(IO_RECORD_TYPE) as ComlistIoType[];

export const highByte = (word: number) => word >> 8;
export const lowByte = (word: number) => word & 0xff;
export const toWord = (high: number, low: number) => (high << 8) | low;

export function wordToAddress(word: number): VumoAddr {
  return { group: highByte(word), station: lowByte(word) };
}

export function packFlags<Name extends string>(
  masks: Record<Name, number>,
  flags: Partial<Record<Name, boolean>>,
): number {
  return (Object.keys(masks) as Name[]).reduce((word, name) => (flags[name] ? word | masks[name] : word), 0);
}

export function unpackFlags<Name extends string>(
  masks: Record<Name, number>,
  word: number,
  names: readonly Name[] = Object.keys(masks) as Name[],
): Record<Name, boolean> {
  return Object.fromEntries(names.map((name) => [name, (word & masks[name]) !== 0])) as Record<Name, boolean>;
}
