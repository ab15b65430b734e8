import { expect, test, vi } from "vitest";
import { VumoBusConnection, type VumoServerConnection } from "@/vumo/client";
import { parseSource, type Source } from "./source";

test.each([
  ["an address that is none", { type: "central", socketAddr: "I am no address" }, { type: "badAddress" }],
  ["a file that is no cfg", { type: "file", name: "a.cfg", text: "P0100 12" }, { type: "badScript" }],
  ["a file whose image ends early", { type: "file", name: "a.cfg", text: "P0042 001E" }, { type: "incompleteImage" }],
] satisfies [string, Source, object][])("%s is told as such, and asks no unit", async (_, source, failure) => {
  const fetch = vi.fn();
  const outcome = await parseSource(source, { fetch } as unknown as VumoServerConnection);
  expect(outcome).toMatchObject({ type: "failed", failure });
  expect(fetch).not.toHaveBeenCalled();
});

test.each([
  {
    what: "a KV3",
    answers: { type: "ok", value: "KV3 VER 1.04" },
    failure: { type: "otherUnit", unitType: "KV3" },
    reads: 0,
  },
  {
    what: "a silent unit",
    answers: { type: "error", error: "silent" },
    failure: { type: "typeFailed", error: "silent" },
    reads: 0,
  },
  {
    what: "a VR2",
    answers: { type: "ok", value: "VR2 VER 2.20" },
    failure: { type: "unitFailed", param: 256 },
    reads: 1,
  },
] as const)("a central unit is read only where a VR2 answers the type enquiry: $what", async (row) => {
  vi.spyOn(VumoBusConnection.prototype, "getTypeEnquiry").mockResolvedValue(row.answers);
  // Every word of the memory would read, so that a read that went would parse as a configuration or fail on its own.
  const read = vi
    .spyOn(VumoBusConnection.prototype, "getParameter")
    .mockResolvedValue({ type: "error", error: "invalidValue" });
  vi.spyOn(VumoBusConnection.prototype, "disconnect").mockResolvedValue();
  const outcome = await parseSource({ type: "central", socketAddr: "127.0.0.1:4000" }, {} as VumoServerConnection);
  expect(outcome).toMatchObject({ type: "failed", failure: row.failure });
  expect(read).toHaveBeenCalledTimes(row.reads);
  vi.restoreAllMocks();
});
