import { sleep } from "@/common/utils";
import type { CommunicationError, CommunicationResult } from "@/vumo/types";
import { okValue } from "@/vumo/usePolled";
import {
  advance,
  decodeEntry,
  decodeHeader,
  ENTRY_LENGTH,
  HEADER_ADDRESS,
  HEADER_LENGTH,
  isAligned,
  isEmpty,
  isEntryAddress,
  LATEST_ADDRESS_PARAM,
  type LogData,
  type LogEntry,
  type LogHeader,
  storedAddresses,
} from "./layout";

const FOLLOW_INTERVAL_MS = 1000;
const MAX_NEW_ENTRIES = 1000;

/** Reads a run of EEPROM parameters. */
export type ParamReader = (first: number, count: number) => Promise<CommunicationResult<number[]>>;

export type LogFailure = CommunicationError | "misalignedAddress" | "queueOverflow";

/** The addresses after `known` up to `latest`, oldest first; nothing when they are too many to be true. */
function addressesSince(header: LogHeader, known: number, latest: number): number[] | undefined {
  const addresses: number[] = [];
  for (let address = known; address !== latest; ) {
    if (addresses.length === MAX_NEW_ENTRIES) {
      return undefined;
    }
    address = advance(header, address);
    addresses.push(address);
  }
  return addresses;
}

/** One walk over a ring whose header has been read. */
class Walk {
  /** Oldest first, so that an entry's id is its index. */
  private readonly entries: LogEntry[] = [];

  constructor(
    private readonly header: LogHeader,
    private readonly read: ParamReader,
    private readonly onResult: (log: LogData) => void,
    private readonly isStopped: () => boolean,
  ) {}

  /** Newest first, since those matter most. */
  readStored(): Promise<void> {
    return this.fill(this.addRows(storedAddresses(this.header)).reverse());
  }

  async follow(): Promise<LogFailure | undefined> {
    let known = this.header.latestAddress;
    while (!this.isStopped()) {
      const latest = okValue(await this.read(LATEST_ADDRESS_PARAM, 1))?.[0];
      if (latest === undefined || latest === known || !isEntryAddress(this.header, latest)) {
        await sleep(FOLLOW_INTERVAL_MS);
        continue;
      }
      const addresses = addressesSince(this.header, known, latest);
      if (!addresses) {
        return "queueOverflow";
      }
      known = latest;
      await this.fill(this.addRows(addresses));
    }
    return undefined;
  }

  /** The rows are shown empty at first, so that the table has its full length while it is being read. */
  private addRows(addresses: number[]): LogEntry[] {
    const rows = addresses.map((address, index) => ({ id: this.entries.length + index, address }));
    this.entries.push(...rows);
    this.show();
    return rows;
  }

  private async fill(rows: LogEntry[]): Promise<void> {
    for (const row of rows) {
      if (this.isStopped()) {
        return;
      }
      const words = await this.read(row.address, ENTRY_LENGTH);
      this.entries[row.id] =
        words.type === "ok" ? { ...row, fields: decodeEntry(words.value) } : { ...row, failure: words.error };
      this.show();
    }
  }

  private show(): void {
    this.onResult({ header: this.header, entries: [...this.entries].reverse() });
  }
}

/** Reads a unit's log and, while logging is on, follows it until stopped. Gives what ended it, if that was a failure. */
export async function asyncParseLog(
  read: ParamReader,
  onResult: (log: LogData) => void,
  isStopped: () => boolean,
): Promise<LogFailure | undefined> {
  const words = await read(HEADER_ADDRESS, HEADER_LENGTH);
  if (words.type === "error") {
    return words.error;
  }
  const header = decodeHeader(words.value);
  if (isEmpty(header) || !isAligned(header)) {
    onResult({ header, entries: [] });
    return isEmpty(header) ? undefined : "misalignedAddress";
  }
  const walk = new Walk(header, read, onResult, isStopped);
  await walk.readStored();
  return header.command === 0 ? undefined : walk.follow();
}
