// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { expect, test } from "vitest";
import type { VumoBusConnection } from "./client";
import type { AnswerListener } from "./client/VumoBusConnection";
import type { CommunicationError, VumoUnit } from "./types";
import { type Answering, useLatestAnswer } from "./useLatestAnswer";

const MODULE = { group: 0, station: 5 };

// A failure that changes kind goes on: what is shown is the failure of now, since the first of them.
test.each<[string, Answering, [VumoUnit, CommunicationError, number][], CommunicationError]>([
  [
    "a shorted line and then the central unit gone",
    "bus",
    [
      [MODULE, "busShorted", 5],
      ["central", "centralUnreachable", 6],
    ],
    "centralUnreachable",
  ],
  [
    "the central unit gone and then a shorted line",
    "bus",
    [
      ["central", "centralUnreachable", 5],
      [MODULE, "busShorted", 6],
    ],
    "busShorted",
  ],
  [
    "a module's way that fails in two ways",
    MODULE,
    [
      [MODULE, "busShorted", 5],
      [MODULE, "networkError", 6],
    ],
    "networkError",
  ],
])("%s is the newer failure, since the first", (_, unit, failures, error) => {
  let hear: AnswerListener = () => {};
  const bus = {
    subscribeAnswers: (listener: AnswerListener) => {
      hear = listener;
      return () => {};
    },
  };
  const { result } = renderHook(() => useLatestAnswer(bus as unknown as VumoBusConnection, unit));
  act(() => {
    hear(MODULE, { type: "ok", value: undefined }, 1);
    hear("central", { type: "ok", value: undefined }, 2);
  });
  for (const [answering, failure, at] of failures) {
    act(() => hear(answering, { type: "error", error: failure }, at));
  }
  expect(result.current).toMatchObject({ result: { type: "error", error }, failingSince: 5 });
});
