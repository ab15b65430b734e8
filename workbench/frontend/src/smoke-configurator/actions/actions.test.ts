import { afterEach, expect, test, vi } from "vitest";
import { dialogs } from "@/shell";
import { sampleProject } from "@/smoke-project/testing/projects";
import type { VumoBusConnection } from "@/vumo/client";
import { changeProject, useSmokeConfigStore } from "../store";
import { okToDiscard, onClose, useGlobalActionStore, writeProject } from ".";

const dialogState = () => useGlobalActionStore.getState().state;

/** A VR2 whose upload reads its words back as given, and then ends with `ending`. */
function centralUnit(readBacks: boolean[], ending: string): VumoBusConnection {
  const bus = {
    busConnection: { type: "net", socketAddr: "192.0.2.1" },
    getTypeEnquiry: async () => ({ type: "ok", value: "VR2 VER 2.20" }),
    uploadCfg(_unit: string, _text: string, onProgress: (event: object) => void) {
      for (const [index, writeSuccessful] of readBacks.entries()) {
        onProgress({ progress: (index + 1) / readBacks.length, writeSuccessful });
      }
      return [() => {}, Promise.resolve(ending)];
    },
  };
  return bus as unknown as VumoBusConnection;
}

afterEach(onClose);

test.each([
  [[true, true, false], "completed", { step: "success" }],
  [[true, false, true], "completed", { step: "writeFailure", error: "invalidValue" }],
  [[false, true, true], "completed", { step: "writeFailure", error: "invalidValue" }],
  [[true, true], "vumoServerError", { step: "writeFailure", error: "vumoServerError" }],
])("a write with the read-backs %j that ends as %s shows %j", async (readBacks, ending, expected) => {
  useSmokeConfigStore.getState().newProject(sampleProject());
  await writeProject(centralUnit(readBacks, ending));
  await (dialogState() as { onConfirm: () => void }).onConfirm();
  expect(dialogState()).toMatchObject(expected);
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
