import { expect, test, vi } from "vitest";
import { mayClose, onCloseRequested, onWillClose } from "./closingGuard";

test("a veto, even a late one, stops all other listeners; without it a failing listener holds nothing up", async () => {
  const heard: string[] = [];
  const withdrawVeto = onCloseRequested(async (request) => {
    await Promise.resolve();
    request.preventDefault();
  });
  onCloseRequested(() => heard.push("asked"));
  onWillClose(() => {
    throw new Error("failed");
  });
  onWillClose(async () => heard.push(await Promise.resolve("told")));

  expect([await mayClose(), heard]).toEqual([false, []]);
  withdrawVeto();
  expect([await mayClose(), heard]).toEqual([true, ["asked", "told"]]);

  const error = vi.spyOn(console, "error").mockImplementation(() => {});
  withdrawVeto();
  expect(error.mock.calls).toEqual([["onCloseRequested callback function not found"]]);
});
