// @vitest-environment jsdom
import { act, renderHook, waitFor } from "@testing-library/react";
import { expect, test, vi } from "vitest";
import type { VumoUnitConnection } from "@/vumo/client";
import { useLogReading } from "./useLogReading";

test.for([
  { answers: "QX3 V2.11", written: true, failure: undefined, state: "stopped" },
  { answers: "QX2 V3.86:8A0", written: false, failure: undefined, state: "unsupported" },
  { answers: "silent", written: false, failure: "silent", state: "stopped" },
])("an activation writes the log's bit only where the unit that answers now keeps a log: $answers", async (row) => {
  let type = "QX3 V2.11";
  const setParameterBit = vi.fn(async () => ({ type: "ok", value: true }));
  const unit = {
    getTypeEnquiry: async () => (type === "silent" ? { type: "error", error: "silent" } : { type: "ok", value: type }),
    // Every read of the log fails at once, so each reading ends there.
    getParameterRange: async () => ({ type: "error", error: "silent" }),
    setParameterBit,
  } as unknown as VumoUnitConnection;
  const { result } = renderHook(() => useLogReading(unit));
  await waitFor(() => expect(result.current.reading).toMatchObject({ state: "stopped", failure: "silent" }));

  // Another unit has taken the address since the log was read.
  type = row.answers;
  await act(() => result.current.activate());
  expect(setParameterBit).toHaveBeenCalledTimes(row.written ? 1 : 0);
  await waitFor(() => expect(result.current.reading.state).toBe(row.state));
  expect(result.current.activationFailure).toBe(row.failure);
});
