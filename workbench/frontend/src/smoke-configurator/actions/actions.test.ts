import { afterEach, expect, test, vi } from "vitest";
import i18n from "@/i18n";
import { dialogs, ipc } from "@/shell";
import { compileSmokeConfig, WATCHDOG_PARAM } from "@/smoke-project/image";
import { sampleProject } from "@/smoke-project/testing/projects";
import type { VumoBusConnection } from "@/vumo/client";
import { changeProject, useSmokeConfigStore } from "../store";
import { okToDiscard, onClose, useGlobalActionStore, writeProject } from ".";

const dialogState = () => useGlobalActionStore.getState().state;
const okWord = (value: number) => ({ type: "ok", value });

/** The sample project's watchdog word, as the unit holds it once it has handed the time on. */
const WATCHDOG_WORD = compileSmokeConfig(sampleProject())[WATCHDOG_PARAM] ?? 0;

/**
 * A VR2 whose upload reads its words back as given, and then ends with `ending`; a read of its watchdog word gives
 * `watchdog`.
 */
function centralUnit(
  readBacks: boolean[],
  ending: unknown,
  watchdog: object = okWord(WATCHDOG_WORD),
): VumoBusConnection {
  const bus = {
    busConnection: { type: "net", socketAddr: "192.0.2.1" },
    getTypeEnquiry: async () => ({ type: "ok", value: "VR2 VER 2.20" }),
    getParameter: async (unit: string, memory: string, param: number) =>
      unit === "central" && memory === "eeprom" && param === WATCHDOG_PARAM ? watchdog : okWord(0),
    uploadCfg(_unit: string, _text: string, onProgress: (event: object) => void) {
      for (const [index, writeSuccessful] of readBacks.entries()) {
        onProgress({ progress: (index + 1) / readBacks.length, writeSuccessful });
      }
      return [() => {}, Promise.resolve(ending)];
    },
  };
  return bus as unknown as VumoBusConnection;
}

afterEach(() => {
  onClose();
  vi.restoreAllMocks();
});

/** The script as the shell lists it: the last word sets the trigger bit that hands the watchdog on. */
const WRITES = [
  { memory: "eeprom", param: 0x40, added: false },
  { memory: "eeprom", param: 0x107, added: false },
  { memory: "eeprom", param: 0x42, added: false },
] as const;

const wrote = async (readBacks: boolean[], ending: unknown, listed = true, watchdog?: object) => {
  const listing = vi.spyOn(ipc, "get_cfg_writes");
  if (listed) listing.mockResolvedValue([...WRITES]);
  else listing.mockRejectedValue(new Error("This page is not shown by VUMO Studio"));
  useSmokeConfigStore.getState().newProject(sampleProject());
  await writeProject(centralUnit(readBacks, ending, watchdog));
  await (dialogState() as { onConfirm: () => void }).onConfirm();
  return dialogState();
};

test.each([
  {
    what: "the trigger bit alone read back otherwise, as the unit clears it",
    readBacks: [true, true, false],
    ending: "completed",
    shows: { step: "success" },
  },
  {
    what: "the trigger bit is known as the last word also where the shell cannot list the writes",
    readBacks: [true, true, false],
    ending: "completed",
    listed: false,
    shows: { step: "success" },
  },
  {
    what: "the trigger bit read back otherwise, and the unit holding it still",
    readBacks: [true, true, false],
    ending: "completed",
    watchdog: okWord(WATCHDOG_WORD | 0x8000),
    shows: { step: "success" },
  },
  {
    what: "the trigger word stored wrong fails the write, and is named",
    readBacks: [true, true, false],
    ending: "completed",
    watchdog: okWord(WATCHDOG_WORD ^ 1),
    shows: { error: "invalidValue", went: { refused: [2], unanswered: "none", partial: true } },
  },
  {
    what: "the trigger word stored wrong is named also where the shell cannot list the writes",
    readBacks: [true, true, false],
    ending: "completed",
    listed: false,
    watchdog: okWord(WATCHDOG_WORD ^ 1),
    shows: { error: "invalidValue", went: { refused: [2], unanswered: "none", partial: true } },
  },
  {
    what: "a trigger word that cannot be read again fails the write with the read's error",
    readBacks: [true, true, false],
    ending: "completed",
    watchdog: { type: "error", error: "silent" },
    shows: {
      error: "silent",
      went: { answered: { count: 3, total: 3 }, refused: [], unanswered: "none", partial: false },
    },
  },
  {
    what: "a refused word fails the write, and is named",
    readBacks: [true, false, true],
    ending: "completed",
    shows: { error: "invalidValue", went: { answered: undefined, refused: [1], unanswered: "none", partial: true } },
  },
  {
    what: "a refused word is named although the unit then fell silent",
    readBacks: [true, false],
    ending: "silent",
    shows: {
      error: "silent",
      went: { answered: { count: 2, total: 3 }, refused: [1], unanswered: "next", partial: true },
    },
  },
  {
    what: "a unit that fell silent, where the shell cannot list the writes, is said to be partly written, uncounted",
    readBacks: [true, true],
    ending: "silent",
    listed: false,
    shows: { error: "silent", went: { answered: undefined, refused: [], unanswered: "next", partial: true } },
  },
  {
    what: "a unit silent from the first word is not said to be partly written",
    readBacks: [],
    ending: "silent",
    shows: {
      error: "silent",
      went: { answered: { count: 0, total: 3 }, refused: [], unanswered: "first", partial: false },
    },
  },
  {
    what: "a failure after the last word leaves nothing unknown",
    readBacks: [true, true, true],
    ending: "networkError",
    shows: { error: "networkError", went: { answered: { count: 3, total: 3 }, unanswered: "none", partial: false } },
  },
  {
    what: "a compiled script that the server refused reached no unit",
    readBacks: [],
    ending: { type: "cfgRefused", message: "Cfg error: Empty cfg" },
    shows: { error: "vumoServerError", went: { refused: [], unanswered: "none", partial: false } },
  },
])("$what", async ({ readBacks, ending, listed, watchdog, shows }) => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  expect(await wrote(readBacks, ending, listed, watchdog)).toMatchObject(
    "error" in shows ? { step: "writeFailure", ...shows } : shows,
  );
});

test.each([
  { what: "while the confirmation is open", ending: "completed", tries: 1 },
  { what: "after a try that failed", ending: "silent", tries: 2 },
])("a unit that is no VR2 any more is not written $what", async ({ ending, tries }) => {
  vi.spyOn(ipc, "get_cfg_writes").mockResolvedValue([...WRITES]);
  vi.spyOn(console, "error").mockImplementation(() => {});
  const bus = centralUnit([], ending);
  const uploads = vi.spyOn(bus, "uploadCfg");
  useSmokeConfigStore.getState().newProject(sampleProject());
  await writeProject(bus);
  for (let tried = 1; tried < tries; tried += 1) {
    await (dialogState() as { onConfirm: () => void }).onConfirm();
  }
  // Another central unit answers at the same address from now on, as after a restart with another building.
  bus.getTypeEnquiry = async () => ({ type: "ok", value: "KV3 VER 1.04" });
  const next = dialogState() as { onConfirm?: () => void; onRetry?: () => void };
  await (next.onRetry ?? next.onConfirm)?.();
  expect(dialogState()).toMatchObject({
    step: "beforeWritefailure",
    error: i18n.t("smoke_configurator.transfer.error.invalid_central_unit"),
  });
  expect(uploads).toHaveBeenCalledTimes(tries - 1);

  // Trying again asks again, and writes once the VR2 is back.
  bus.getTypeEnquiry = async () => ({ type: "ok", value: "VR2 VER 2.20" });
  await (dialogState() as { onRetry?: () => void }).onRetry?.();
  expect(uploads).toHaveBeenCalledTimes(tries);
});

test("a project that is made invalid while the unit is asked for its type is not written", async () => {
  useSmokeConfigStore.getState().newProject(sampleProject());
  const writing = writeProject(centralUnit([], "completed"));
  changeProject({ type: "changeWatchdogTimeout", watchdogTimeout: 5 });
  await writing;
  expect([dialogState(), useSmokeConfigStore.getState().validationModeActive]).toEqual([undefined, true]);
});

test("an answer that is none of the three buttons discards nothing", async () => {
  vi.spyOn(dialogs, "message").mockResolvedValue("");
  vi.spyOn(console, "error").mockImplementation(() => {});
  useSmokeConfigStore.getState().newProject(sampleProject());
  expect(await okToDiscard(undefined)).toBe(false);
});
