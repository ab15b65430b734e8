import { describe, expect, test, vi } from "vitest";
import i18n from "@/i18n";
import { ipc } from "@/shell";
import {
  listWrites,
  refusedWritesText,
  type UnitFailure,
  type UnitUpload,
  type UploadWrites,
  type WhatWent,
  whatWent,
} from "@/vumo/cfgUpload";
import type { UploadCfgProgress, UploadCfgResult } from "@/vumo/client";
import type { VumoUnit } from "@/vumo/types";
import { failureText } from "./CfgUploaderProgress";
import { type UploadProgresses, uploadCfgs, uploadSingleCfg } from "./upload";

/** What a unit answers to an upload: the flag of each write, then how the upload ends. */
type Answer = { flags: boolean[]; end: UploadCfgResult };

const M1: VumoUnit = { group: 0, station: 1 };
const M2: VumoUnit = { group: 0, station: 2 };
const M3: VumoUnit = { group: 0, station: 3 };

function answering(answers: Answer[]) {
  const written: VumoUnit[] = [];
  const uploadCfg = (unit: VumoUnit, _cfg: string, onProgress: (progress: UploadCfgProgress) => void) => {
    written.push(unit);
    const { flags, end } = answers[written.length - 1] ?? { flags: [], end: "completed" };
    for (const [index, writeSuccessful] of flags.entries()) {
      onProgress({ progress: (index + 1) / flags.length, writeSuccessful });
    }
    return [() => {}, Promise.resolve(end)] as [() => void, Promise<UploadCfgResult>];
  };
  return { bus: { uploadCfg }, written };
}

const states = (progresses: UploadProgresses) => progresses.map(({ progress }) => progress);

const OWN = { added: false };
const ADDED = { added: true };
/** Two values of the script, and the restart that the server closes it with. */
const CLOSED: UploadWrites = [OWN, OWN, ADDED];
/** A script marked raw is written as it stands. */
const RAW: UploadWrites = [OWN, OWN];
/** A script that sets the parameter which the server clears first. */
const CLEARING: UploadWrites = [ADDED, OWN, OWN, ADDED];

describe("a run over several units", () => {
  test.each([
    {
      what: "completes when every write took",
      answers: [{ flags: [true, true, true], end: "completed" }],
      outcome: "completed",
      states: ["completed", "completed", "completed"],
      written: 3,
    },
    {
      what: "completes when only the closing restart reads back otherwise, as the unit may restart first",
      answers: [{ flags: [true, true, false], end: "completed" }],
      outcome: "completed",
      states: ["completed", "completed", "completed"],
      written: 3,
    },
    {
      what: "completes when only the clearing that the server adds reads back otherwise, as the script's value follows",
      writes: CLEARING,
      answers: [{ flags: [false, true, true, true], end: "completed" }],
      outcome: "completed",
      states: ["completed", "completed", "completed"],
      written: 3,
    },
    {
      what: "fails when the last write of a raw script, which has no closing restart, reads back otherwise",
      writes: RAW,
      answers: [{ flags: [true, false], end: "completed" }],
      outcome: "refusedWrites",
      states: ["refusedWrites", "waiting", "waiting"],
      written: 1,
      shown: { allAnswered: 2, ownAnswered: 2, ownTotal: 2, refused: [1] },
    },
    {
      what: "stops at a unit that refused a write, which it still received whole, and counts the script's own writes",
      writes: CLEARING,
      answers: [
        { flags: [true, true, true, true], end: "completed" },
        { flags: [true, false, true, false], end: "completed" },
      ],
      outcome: "refusedWrites",
      states: ["completed", "refusedWrites", "waiting"],
      written: 2,
      shown: { allAnswered: 4, ownAnswered: 2, ownTotal: 2, refused: [1] },
    },
    {
      what: "keeps a refused write when the unit then falls silent",
      answers: [{ flags: [false], end: "silent" }],
      outcome: "silent",
      states: ["silent", "waiting", "waiting"],
      written: 1,
      shown: { allAnswered: 1, ownAnswered: 1, ownTotal: 2, refused: [0] },
    },
    {
      what: "stops at a unit that is silent from the first write",
      answers: [{ flags: [], end: "silent" }],
      outcome: "silent",
      states: ["silent", "waiting", "waiting"],
      written: 1,
      shown: { allAnswered: 0, ownAnswered: 0, ownTotal: 2, refused: [] },
    },
    {
      what: "stops at a script that the server refused, before any write",
      writes: [],
      answers: [{ flags: [], end: { type: "cfgRefused", message: "Cfg error: Empty cfg" } }],
      outcome: { type: "cfgRefused", message: "Cfg error: Empty cfg" },
      states: [{ type: "cfgRefused", message: "Cfg error: Empty cfg" }, "waiting", "waiting"],
      written: 1,
    },
  ] satisfies {
    what: string;
    writes?: UploadWrites;
    answers: Answer[];
    outcome: unknown;
    states: unknown[];
    written: number;
    /** What the row of the last unit written tells. */
    shown?: Partial<UnitUpload>;
  }[])("$what", async ({ writes = CLOSED, answers, outcome, written, shown, ...expected }) => {
    const { bus, written: units } = answering(answers);
    let progresses: UploadProgresses = [];
    const script = { cfg: "P0010 0001 0002", writes };
    expect(await uploadCfgs(bus, script, [M1, M2, M3], (given) => (progresses = given))).toEqual(outcome);
    expect(states(progresses)).toEqual(expected.states);
    expect(units).toHaveLength(written);
    if (shown) {
      expect(progresses[written - 1]).toMatchObject(shown);
    }
  });
});

test.each([
  { writes: CLOSED, flags: [true, false, true], answered: 2 },
  { writes: RAW, flags: [true, false], answered: 2 },
])(
  "a single unit that refused a write keeps its last fraction and tells which write it refused",
  async ({ writes, flags, answered }) => {
    const { bus } = answering([{ flags, end: "completed" }]);
    const connection = {
      unit: M1,
      uploadCfg: (text: string, onProgress: (p: UploadCfgProgress) => void) => bus.uploadCfg(M1, text, onProgress),
    };
    let shown: UploadProgresses = [];
    const script = { cfg: "P0010 0001 0002", writes };
    expect(await uploadSingleCfg(script, connection, (progresses) => (shown = progresses))).toBe("refusedWrites");
    expect(shown).toEqual([
      {
        addr: M1,
        progress: 1,
        allAnswered: flags.length,
        ownAnswered: answered,
        ownTotal: 2,
        refused: [flags.indexOf(false)],
      },
    ]);
  },
);

/** A unit's row once its upload has failed, with two writes of the script. */
const failedAt = (allAnswered: number, ownAnswered: number, refused: number[] = []): UnitUpload => ({
  addr: M1,
  progress: "silent",
  allAnswered,
  ownAnswered,
  ownTotal: 2,
  refused,
});

test.each([
  { what: "silent from the first write", row: failedAt(0, 0), unanswered: "first", partial: false },
  // The clearing that the server adds is no write of the file, but the unit may hold it all the same.
  {
    what: "silent from the server's clearing",
    writes: CLEARING,
    row: failedAt(0, 0),
    unanswered: "clearing",
    partial: false,
  },
  {
    what: "after the server's clearing alone",
    writes: CLEARING,
    row: failedAt(1, 0),
    unanswered: "first",
    partial: true,
  },
  // Only the client's refusal to send says that the write did not go; a short may strike once the module has stored it.
  { what: "disconnected", failure: "disconnected", row: failedAt(1, 1), unanswered: "none", partial: true },
  { what: "on a shorted bus", failure: "busShorted", row: failedAt(0, 0), unanswered: "first", partial: false },
  {
    what: "shorted at the second write",
    failure: "busShorted",
    row: failedAt(1, 1),
    unanswered: "next",
    partial: true,
  },
  { what: "with a lost answer", failure: "vumoServerError", row: failedAt(0, 0), unanswered: "first", partial: false },
  {
    what: "on a bus that the server refuses",
    failure: "connectionRefused",
    row: failedAt(0, 0),
    unanswered: "none",
    partial: false,
  },
  { what: "after one of the script's writes", row: failedAt(1, 1), unanswered: "next", partial: true },
  { what: "at the closing restart", row: failedAt(2, 2), unanswered: "restart", partial: false },
  { what: "at the closing restart, a write refused", row: failedAt(2, 2, [0]), unanswered: "restart", partial: true },
  {
    what: "after the last write of a raw script",
    writes: RAW,
    row: failedAt(2, 2),
    unanswered: "none",
    partial: false,
  },
  {
    what: "with refused writes",
    failure: "refusedWrites",
    row: failedAt(3, 2, [1]),
    unanswered: "none",
    partial: true,
  },
] satisfies {
  what: string;
  failure?: Exclude<UnitFailure, object>;
  writes?: UploadWrites;
  row: UnitUpload;
  unanswered: WhatWent["unanswered"];
  partial: boolean;
}[])(
  "a unit that failed $what may hold a write: $unanswered; partly written: $partial",
  ({ failure, writes = CLOSED, row, unanswered, partial }) => {
    expect(whatWent(failure ?? "silent", row, writes)).toEqual({ unanswered, partial });
  },
);

describe("a script whose writes the shell could not list", () => {
  test("is logged and left unknown, not taken for a script of no writes", async () => {
    vi.spyOn(ipc, "get_cfg_writes").mockRejectedValue(new Error("The shell did not answer"));
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await listWrites("P0010 0001")).toBeUndefined();
    expect(logged).toHaveBeenCalledWith(expect.any(String), new Error("The shell did not answer"));
    vi.restoreAllMocks();
  });

  test.each([
    { what: "could not be listed", writes: undefined },
    { what: "run past the list", writes: [{ param: 0x10, memory: "eeprom", added: false } as const] },
  ])("has every answer judged where its writes $what, and none counted or numbered", async ({ writes }) => {
    const { bus } = answering([{ flags: [true, true, false], end: "completed" }]);
    let progresses: UploadProgresses = [];
    const script = { cfg: "P0010 0001 0002", writes };
    expect(await uploadCfgs(bus, script, [M1], (given) => (progresses = given))).toBe("refusedWrites");
    const [row] = progresses;
    expect(row).toMatchObject({ allAnswered: 3, ownTotal: undefined, refused: [2] });
    const t = i18n.getFixedT("en");
    const said = [failureText("refusedWrites", row ?? failedAt(0, 0), t), refusedWritesText(writes, [2], t)];
    expect(said.join(" ")).not.toMatch(/\d/);
  });

  const unlisted = (answered: number, refused: number[] = []): UnitUpload => ({
    ...failedAt(answered, answered, refused),
    ownTotal: undefined,
  });
  test.each([
    { what: "silent from the first write", row: unlisted(0), unanswered: "first", partial: false },
    // The answers may have reached past the script's last write, but are not known to have.
    { what: "after some writes", row: unlisted(3), unanswered: "next", partial: true },
    { what: "with refused writes", failure: "refusedWrites", row: unlisted(3, [2]), unanswered: "none", partial: true },
  ] satisfies { what: string; failure?: "refusedWrites"; row: UnitUpload; unanswered: string; partial: boolean }[])(
    "that failed $what may hold a write: $unanswered; partly written: $partial",
    ({ failure, row, unanswered, partial }) => {
      expect(whatWent(failure ?? "silent", row, undefined)).toEqual({ unanswered, partial });
    },
  );
});

test("each refused word is named once, and a place that the list lacks is not numbered", () => {
  const t = i18n.getFixedT("en");
  const writes = [
    { param: 0x107, memory: "eeprom", added: false },
    { param: 0x12, memory: "ram", added: false },
    { param: 0x107, memory: "eeprom", added: false },
  ] as const;
  expect(refusedWritesText(writes, [0, 2, 1], t)).toBe(
    "These hold another value than the one written: EEPROM $0107, RAM $0012",
  );
  expect(refusedWritesText(writes, [0, 2, 1, 5], t)).toBe(
    "These hold another value than the one written: EEPROM $0107, RAM $0012, and so do parameters that could not be named",
  );
});
