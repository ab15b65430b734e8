// A module's event log in its EEPROM: a header, and a ring of entries. Its "addresses" are parameter numbers.

import { range } from "@/common/utils";
import type { CommunicationError } from "@/vumo/types";
import { type DateTime, toDateTime } from "./dateTime";

export const HEADER_ADDRESS = 0x1000;
export const LATEST_ADDRESS_PARAM = 0x1006;
export const COMMAND_PARAM = 0x100a;
export const LOGGING_ON_BIT = 0;

const HEADER_WORDS = [
  "version",
  "bufferStartAddress",
  "bufferSize",
  "sequenceNumber",
  "nextAddress",
  "oldestAddress",
  "latestAddress",
  "resetDate",
  "resetTime",
  "wrapCounter",
  "command",
  "status",
] as const;
const ENTRY_WORDS = [
  "designatorType",
  "date",
  "time",
  "seqnr",
  "prevLogEntry",
  "paramNr",
  "newValue",
  "oldValue",
] as const;

export const HEADER_LENGTH = HEADER_WORDS.length;
export const ENTRY_LENGTH = ENTRY_WORDS.length;

export const logSourceTypes: Record<number, string> = { 0: "system", 1: "vumo", 2: "plc" };
export const logResourceTypes: Record<number, "eeprom" | "ram" | "platform"> = { 1: "eeprom", 2: "ram", 3: "platform" };

export type LogHeader = Record<(typeof HEADER_WORDS)[number], number> & { resetDateTime: DateTime | undefined };
export type EntryFields = ReturnType<typeof decodeEntry>;

export type LogEntry = {
  /** Tells entries apart when the ring has come round to the same address. */
  id: number;
  address: number;
  /** Missing until the entry has been read, and when that failed. */
  fields?: EntryFields;
  /** Why the entry's read failed, if it did: its row then says that it could not be read. */
  failure?: CommunicationError;
};

/** The entries are newest first. A change makes a new list, in which the unchanged entries are the same objects. */
export type LogData = { header: LogHeader; entries: readonly LogEntry[] };

function named<Name extends string>(names: readonly Name[], words: readonly number[]): Record<Name, number> {
  return Object.fromEntries(names.map((name, index) => [name, words[index]])) as Record<Name, number>;
}

export function decodeHeader(words: readonly number[]): LogHeader {
  const header = named(HEADER_WORDS, words);
  return { ...header, resetDateTime: toDateTime(header.resetDate, header.resetTime) };
}

export function decodeEntry(words: readonly number[]) {
  const { designatorType, date, time, ...plain } = named(ENTRY_WORDS, words);
  return {
    designator: designatorType >> 8,
    source: (designatorType >> 4) & 0x0f,
    throttled: (designatorType & 0x08) !== 0,
    resource: designatorType & 0x07,
    dateTime: toDateTime(date, time),
    ...plain,
  };
}

export function isEmpty(header: LogHeader): boolean {
  const { oldestAddress, nextAddress, latestAddress, bufferSize, bufferStartAddress, sequenceNumber } = header;
  return [oldestAddress, nextAddress, latestAddress, bufferSize, bufferStartAddress, sequenceNumber].includes(0);
}

export function isAligned({
  bufferStartAddress,
  bufferSize,
  oldestAddress,
  nextAddress,
  latestAddress,
}: LogHeader): boolean {
  const offsets = [oldestAddress, nextAddress, latestAddress].map((address) => address - bufferStartAddress);
  return [bufferSize, ...offsets].every((length) => length % ENTRY_LENGTH === 0);
}

export function isEntryAddress({ bufferStartAddress, bufferSize }: LogHeader, address: number): boolean {
  const offset = address - bufferStartAddress;
  return offset >= 0 && offset < bufferSize && offset % ENTRY_LENGTH === 0;
}

/** The address `steps` entries on, less than one turn of the ring. */
export function advance({ bufferStartAddress, bufferSize }: LogHeader, address: number, steps = 1): number {
  const next = address + steps * ENTRY_LENGTH;
  return next >= bufferStartAddress + bufferSize ? next - bufferSize : next;
}

/** Oldest first. */
export function storedAddresses(header: LogHeader): number[] {
  const { oldestAddress, nextAddress, latestAddress, bufferSize } = header;
  if (latestAddress === nextAddress) {
    return [];
  }
  const length = nextAddress - oldestAddress + (oldestAddress < nextAddress ? 0 : bufferSize);
  return range(length / ENTRY_LENGTH).map((steps) => advance(header, oldestAddress, steps));
}
