import { describe, expect, test } from "vitest";
import type { UploadCfgProgress, UploadCfgResult } from "@/vumo/client";
import type { VumoUnit } from "@/vumo/types";
import { closesWithRestart, type UploadProgresses, uploadCfgs, uploadSingleCfg } from "./upload";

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

/** The server writes it as it stands, without a closing restart. */
const RAW = "#@raw\nP0010 0001";

test.each([
  { cfg: "P0010 0001", closes: true },
  { cfg: "\uFEFF \n\t#@raw\nP0010 0001", closes: false },
  { cfg: "# first\n#@raw\nP0010 0001", closes: true },
  { cfg: "\u00A0#@raw\nP0010 0001", closes: true },
])("the server closes $cfg with a restart: $closes", ({ cfg, closes }) => {
  expect(closesWithRestart(cfg)).toBe(closes);
});

describe("a run over several units", () => {
  test.each([
    {
      what: "completes when every write took",
      answers: [{ flags: [true, true], end: "completed" }],
      outcome: "completed",
      states: ["completed", "completed", "completed"],
      written: 3,
    },
    {
      what: "completes when only the closing restart reads back otherwise, as the unit may restart first",
      answers: [{ flags: [true, false], end: "completed" }],
      outcome: "completed",
      states: ["completed", "completed", "completed"],
      written: 3,
    },
    {
      what: "fails when the last write of a raw script, which has no closing restart, reads back otherwise",
      cfg: RAW,
      answers: [{ flags: [true, false], end: "completed" }],
      outcome: "refusedWrites",
      states: ["refusedWrites", "waiting", "waiting"],
      written: 1,
      shown: { judged: 2, refused: [1] },
    },
    {
      what: "stops at a unit that refused a write, which it still received whole, and judges all but the restart",
      answers: [
        { flags: [true, true], end: "completed" },
        { flags: [true, false, true, false, false], end: "completed" },
      ],
      outcome: "refusedWrites",
      states: ["completed", "refusedWrites", "waiting"],
      written: 2,
      shown: { judged: 4, refused: [1, 3] },
    },
    {
      what: "judges the last write that a unit answered before it fell silent",
      answers: [{ flags: [true, false], end: "silent" }],
      outcome: "silent",
      states: ["silent", "waiting", "waiting"],
      written: 1,
      shown: { judged: 2, refused: [1] },
    },
    {
      what: "stops at a silent unit",
      answers: [{ flags: [], end: "silent" }],
      outcome: "silent",
      states: ["silent", "waiting", "waiting"],
      written: 1,
    },
    {
      what: "stops at a script that the server refused, before any write",
      answers: [{ flags: [], end: { type: "cfgRefused", message: "Cfg error: Empty cfg" } }],
      outcome: { type: "cfgRefused", message: "Cfg error: Empty cfg" },
      states: [{ type: "cfgRefused", message: "Cfg error: Empty cfg" }, "waiting", "waiting"],
      written: 1,
    },
  ] satisfies {
    what: string;
    cfg?: string;
    answers: Answer[];
    outcome: unknown;
    states: unknown[];
    written: number;
    /** What the row of the last unit written tells. */
    shown?: { judged: number; refused: number[] };
  }[])("$what", async ({ cfg = "P0010 0001", answers, outcome, written, shown, ...expected }) => {
    const { bus, written: units } = answering(answers);
    let progresses: UploadProgresses = [];
    expect(await uploadCfgs(bus, cfg, [M1, M2, M3], (given) => (progresses = given))).toEqual(outcome);
    expect(states(progresses)).toEqual(expected.states);
    expect(units).toHaveLength(written);
    if (shown) {
      expect(progresses[written - 1]).toMatchObject(shown);
    }
  });
});

test.each([
  { cfg: "P0010 0001", flags: [true, false, true], judged: 2 },
  { cfg: RAW, flags: [true, true, false], judged: 3 },
])(
  "a single unit that refused a write of $cfg keeps its last fraction and tells which write it refused",
  async ({ cfg, flags, judged }) => {
    const { bus } = answering([{ flags, end: "completed" }]);
    const connection = {
      unit: M1,
      uploadCfg: (text: string, onProgress: (p: UploadCfgProgress) => void) => bus.uploadCfg(M1, text, onProgress),
    };
    let shown: UploadProgresses = [];
    expect(await uploadSingleCfg(cfg, connection, (progresses) => (shown = progresses))).toBe("refusedWrites");
    expect(shown).toEqual([{ addr: M1, progress: 1, judged, refused: [flags.indexOf(false)] }]);
  },
);
