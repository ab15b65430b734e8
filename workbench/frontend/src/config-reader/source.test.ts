import { expect, test, vi } from "vitest";
import type { VumoServerConnection } from "@/vumo/client";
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
