// @vitest-environment jsdom
import { afterEach, expect, test, vi } from "vitest";
import i18next from "@/i18n";
import { asyncParseLog, type ParamReader } from "./asyncParseLog";
import { formatDateTime, toDateTime } from "./dateTime";
import { interpretLog } from "./interpretLog";
import { decodeEntry, type LogData } from "./layout";

const SILENT = { type: "error", error: "silent" } as const;
const RING = { size: 0x100, sequence: 9, next: 0x1030, oldest: 0x1080, latest: 0x1028, command: 0 };

/** Walks a ring at 0x1010. `polls` are the answers to the questions for the latest address; undefined is silence. */
async function walk(changes: Partial<typeof RING>, polls: (number | undefined)[] = []) {
  const { size, sequence, next, oldest, latest, command } = { ...RING, ...changes };
  const entriesRead: number[] = [];
  let isStopped = false;
  const shown: LogData[] = [];
  const read: ParamReader = async (first) => {
    if (first === 0x1000) {
      return { type: "ok", value: [1, 0x1010, size, sequence, next, oldest, latest, 0, 0, 0, command, 0] };
    }
    if (first === 0x1006) {
      isStopped = polls.length === 0;
      const answer = polls.shift();
      return answer === undefined ? SILENT : { type: "ok", value: [answer] };
    }
    entriesRead.push(first);
    return { type: "ok", value: [0x5501, 0, 0, 0, 0, 0, 0, 0] };
  };
  vi.useFakeTimers();
  const result = asyncParseLog(
    read,
    (log) => shown.push(log),
    () => isStopped,
  );
  await vi.runAllTimersAsync();
  const rows = shown.at(-1)?.entries.map((entry) => entry.address);
  return { failure: await result, entriesRead, rows, firstLength: shown[0]?.entries.length };
}

afterEach(() => vi.useRealTimers());

test("a wrapped ring is read newest first, and never looks empty", async () => {
  const { entriesRead, rows, firstLength } = await walk({});
  expect(firstLength).toBe(22);
  expect(entriesRead).toHaveLength(22);
  expect([...entriesRead.slice(0, 5), entriesRead.at(-1)]).toEqual([0x1028, 0x1020, 0x1018, 0x1010, 0x1108, 0x1080]);
  expect(rows).toEqual(entriesRead);
});

test.for([
  [{ oldest: 0x1030 }, 32, undefined],
  [{ sequence: 0 }, 0, undefined],
  [{ latest: 0x1030 }, 0, undefined],
  [{ oldest: 0x1013 }, 0, "misalignedAddress"],
] as const)("a header with %j has %i entries", async ([changes, count, failure]) => {
  expect(await walk(changes)).toMatchObject({ failure, rows: { length: count } });
});

test("following ignores silence and values that are no entry's address", async () => {
  const { failure, entriesRead, rows } = await walk({ command: 1 }, [
    undefined,
    0xffff,
    0x1031,
    0x1008,
    0x1028,
    0x1038,
  ]);
  expect(failure).toBeUndefined();
  expect(entriesRead.slice(22)).toEqual([0x1030, 0x1038]);
  expect(rows?.slice(0, 3)).toEqual([0x1038, 0x1030, 0x1028]);
  expect(rows).toHaveLength(24);
});

test("an impossible leap ends the reading and keeps its rows", async () => {
  const result = await walk({ command: 1, size: 0x2000, oldest: 0x1010 }, [0x1020]);
  expect(result).toMatchObject({ failure: "queueOverflow", rows: { length: 4 } });
});

test("a header that cannot be read is no empty log", async () => {
  const onResult = vi.fn();
  expect(
    await asyncParseLog(
      async () => SILENT,
      onResult,
      () => false,
    ),
  ).toBe("silent");
  expect(onResult).not.toHaveBeenCalled();
});

test("an entry that could not be read keeps its failure, and its row says so rather than name a kind", async () => {
  const header = [1, 0x1010, 0x100, 9, 0x1028, 0x1010, 0x1020, 0, 0, 0, 0, 0];
  const shown: LogData[] = [];
  const read: ParamReader = async (first) =>
    first === 0x1000
      ? { type: "ok", value: header }
      : first === 0x1018
        ? { type: "error", error: "invalidReply" }
        : { type: "ok", value: [0x5503, 0, 0, 1, 0, 0x8000, 0x8000, 0x8000] };
  expect(
    await asyncParseLog(
      read,
      (log) => shown.push(log),
      () => false,
    ),
  ).toBeUndefined();
  const t = i18next.getFixedT("en");
  const describe = (log: LogData | undefined) =>
    interpretLog(log?.entries ?? [], "QX2-1_004", t).map(({ kind, description }) => `${kind}: ${description}`);
  expect(describe(shown[0])).toEqual(Array(3).fill("notRead: Not read yet"));
  expect(describe(shown.at(-1))).toEqual([
    "startup: System started",
    "notRead: Could not be read",
    "startup: System started",
  ]);
  expect(shown.at(-1)?.entries.map((entry) => entry.failure)).toEqual([undefined, "invalidReply", undefined]);
});

test.for([
  [3, 0x8002, 0x8002, 0x8002, "Watchdog timeout (no communication)"],
  [3, 0x8004, 0x8004, 0x8004, "Unknown event: $8004 $8004 $8004"],
  [1, 0, 0x0706, 0x0705, "Group address: 05 > 06"],
  [2, 32, 0x2002, 0x0002, "Smoke detected: off > on"],
  [1, 300, 0x00ab, 0x0001, "Unknown parameter 300: 0001 > 00AB"],
  [7, 0, 0, 0, "Unknown resource 7"],
] as const)("resource %i, parameter %i", ([resource, paramNr, newValue, oldValue, expected]) => {
  const fields = decodeEntry([0x5510 | resource, 0, 0, 1, 0, paramNr, newValue, oldValue]);
  const rows = interpretLog([{ id: 0, address: 0x1010, fields }], "QX2-1_004", i18next.getFixedT("en"));
  const texts = rows.map(({ description, change }) => description + (change ? `: ${change.from} > ${change.to}` : ""));
  expect(texts).toEqual([expected]);
});

test.for([
  [(25 << 9) | (2 << 5) | 31, (23 << 11) | (59 << 5) | 29, "2025-02-31 23:59:58"],
  [(25 << 9) | (13 << 5) | 1, 0, "?"],
  [(25 << 9) | (1 << 5) | 1, 30, "?"],
] as const)("date %i and time %i are %s", ([date, time, expected]) => {
  expect(formatDateTime(toDateTime(date, time))).toBe(expected);
});
