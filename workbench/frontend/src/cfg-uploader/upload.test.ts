import { describe, expect, test } from "vitest";
import type { UploadCfgProgress, UploadCfgResult } from "@/vumo/client";
import type { VumoUnit } from "@/vumo/types";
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
      what: "stops at a unit that refused a write, which it still received whole",
      answers: [
        { flags: [true, true], end: "completed" },
        { flags: [true, false, true, false, true], end: "completed" },
      ],
      outcome: "refusedWrites",
      states: ["completed", "refusedWrites", "waiting"],
      written: 2,
      refused: [1, 3],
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
    answers: Answer[];
    outcome: unknown;
    states: unknown[];
    written: number;
    refused?: number[];
  }[])("$what", async ({ answers, outcome, written, refused, ...expected }) => {
    const { bus, written: units } = answering(answers);
    let shown: UploadProgresses = [];
    expect(await uploadCfgs(bus, "P0010 0001", [M1, M2, M3], (progresses) => (shown = progresses))).toEqual(outcome);
    expect(states(shown)).toEqual(expected.states);
    expect(units).toHaveLength(written);
    if (refused) {
      expect(shown[1]).toMatchObject({ answered: 5, refused });
    }
  });
});

test("a single unit that refused a write keeps its last fraction and tells which write it refused", async () => {
  const { bus } = answering([{ flags: [true, false, true], end: "completed" }]);
  const connection = {
    unit: M1,
    uploadCfg: (cfg: string, onProgress: (p: UploadCfgProgress) => void) => bus.uploadCfg(M1, cfg, onProgress),
  };
  let shown: UploadProgresses = [];
  expect(await uploadSingleCfg("P0010 0001", connection, (progresses) => (shown = progresses))).toBe("refusedWrites");
  expect(shown).toEqual([{ addr: M1, progress: 1, answered: 3, refused: [1] }]);
});
