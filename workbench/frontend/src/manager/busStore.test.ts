import { expect, test } from "vitest";
import type { AgentState, ModuleDatapoints } from "@/vumo/agentTypes";
import type { CommunicationError } from "@/vumo/types";
import { findUnreachable, selectReadBefore, useBusStore } from "./busStore";

type Entry = AgentState["modules"][number];

const at = (second: number) => new Date(second * 1000);

function entry(station: number, second: number, error?: CommunicationError): Entry {
  const time = at(second);
  const result = error ? { time, error } : { time, dataPoints: { deviceType: "QX2" } };
  return [{ group: 0, station }, result as Entry[1]];
}

const serial = { type: "serial", serialPort: "/dev/ttyUSB0" } as const;
const net = { type: "net", socketAddr: "10.0.0.1:30323" } as const;

test.each<[string, Entry[], ReturnType<typeof findUnreachable>]>([
  ["nothing while the newest result came over the bus", [entry(1, 5, "networkError"), entry(2, 6)], undefined],
  ["nothing while a silence is the newest", [entry(1, 5, "networkError"), entry(2, 6, "silent")], undefined],
  [
    "the newest failure on the way to the bus, since the first one after it was last reached",
    [entry(1, 4, "networkError"), entry(2, 5), entry(3, 7, "networkError"), entry(4, 6, "centralUnreachable")],
    { since: at(6), error: "networkError" },
  ],
  [
    "a failure that changes kind, since the first",
    [entry(1, 5, "busShorted"), entry(2, 6, "centralUnreachable")],
    { since: at(5), error: "centralUnreachable" },
  ],
  [
    "a shorted bus, on which no module can answer",
    [entry(1, 5), entry(2, 6, "busShorted")],
    { since: at(6), error: "busShorted" },
  ],
  ["nothing for failures of modules on the bus", [entry(1, 5), entry(2, 6, "invalidReply")], undefined],
])("%s", (_, modules, unreachable) => {
  expect(findUnreachable({ modules }, net)).toEqual(unreachable);
});

test("over a serial adapter a silence says nothing of the line, which a module's answer does, but that the adapter answers", () => {
  const shorted = [entry(1, 5, "busShorted"), entry(2, 6, "silent")];
  expect(findUnreachable({ modules: shorted }, serial)).toEqual({ since: at(5), error: "busShorted" });
  expect(findUnreachable({ modules: [...shorted, entry(3, 7)] }, serial)).toBeUndefined();
  expect(findUnreachable({ modules: shorted }, net)).toBeUndefined();
  const unplugged = [entry(1, 5, "centralUnreachable"), entry(2, 6, "silent")];
  expect(findUnreachable({ modules: unplugged }, serial)).toBeUndefined();
});

test("a failure that goes on keeps the time when it began, though each address's failure replaces the one before", () => {
  const began = { since: at(5), error: "centralUnreachable" } as const;
  const later = [entry(1, 4), entry(2, 8, "centralUnreachable"), entry(3, 9, "centralUnreachable")];
  expect(findUnreachable({ modules: later }, serial, began)).toEqual(began);
  const otherKind = [entry(1, 4), entry(2, 8, "networkError")];
  expect(findUnreachable({ modules: otherKind }, serial, began)).toEqual({ since: at(5), error: "networkError" });
  // Once something was reached after it began, the failure of now is another.
  const reachedBetween = [entry(1, 6, "silent"), ...later.slice(1)];
  expect(findUnreachable({ modules: reachedBetween }, serial, began)).toEqual({ ...began, since: at(8) });
  expect(findUnreachable({ modules: [entry(1, 9)] }, serial, began)).toBeUndefined();
});

test("a module that the way to the bus no longer reaches keeps what it read before, on the same bus only", () => {
  const state = (...modules: Entry[]) => ({ ...useBusStore.getState(), modules }) as AgentState;
  const { updateFromAgentState } = useBusStore.getState();
  const readBefore = () => [0, 1].map((index) => selectReadBefore(useBusStore.getState(), index));

  updateFromAgentState(state(entry(1, 1), entry(2, 1)), serial);
  updateFromAgentState(state(entry(1, 2, "busShorted"), entry(2, 2, "silent")), serial);
  expect(readBefore()).toEqual([{ deviceType: "QX2" }, undefined]);
  updateFromAgentState(state(entry(1, 3, "busShorted"), entry(2, 3, "busShorted")), serial);
  expect(readBefore()).toEqual([{ deviceType: "QX2" }, undefined]);

  // A module's own failure says that it no longer answers as it did.
  updateFromAgentState(state(entry(1, 4, "invalidReply"), entry(2, 4, "busShorted")), serial);
  expect(readBefore()).toEqual([undefined, undefined]);

  updateFromAgentState(state(entry(1, 5), entry(2, 5)), serial);
  updateFromAgentState(state(entry(1, 6, "busShorted")), { ...serial, serialPort: "/dev/ttyUSB1" });
  expect(readBefore()[0]).toBeUndefined();
  for (const failure of ["networkError", "centralUnreachable", "vumoNetError", "failedSending"] as const) {
    updateFromAgentState(state(entry(1, 7), entry(2, 7, "silent")), net);
    updateFromAgentState(state(entry(1, 8, failure), entry(2, 8, failure)), net);
    expect(readBefore()).toEqual([{ deviceType: "QX2" }, undefined]);
  }
});

test("a dimmed row keeps each value read before, also where a reading failed on the way before the probe did", () => {
  const time = at(1);
  const read = { deviceType: "QX2", fwVer: { time, value: "3.86.0" }, variant: { time, value: 1 } } as ModuleDatapoints;
  const failed = { ...read, variant: { time: at(2), error: "networkError" } } as ModuleDatapoints;
  const found = (second: number, dataPoints: ModuleDatapoints): Entry => [
    { group: 0, station: 1 },
    { time: at(second), dataPoints },
  ];
  const state = (...modules: Entry[]) => ({ ...useBusStore.getState(), modules }) as AgentState;
  const { updateFromAgentState } = useBusStore.getState();
  const readBefore = () => selectReadBefore(useBusStore.getState(), 0);

  updateFromAgentState(state(found(1, read)), net);
  updateFromAgentState(state(found(1, failed)), net);
  updateFromAgentState(state(entry(1, 3, "networkError")), net);
  expect(readBefore()).toEqual(read);
  // Another module in its place, or a failure of the module's own, is what it read.
  const other = { ...failed, deviceType: "QX3" };
  for (const [last, kept] of [
    [other, other],
    [
      { ...read, variant: { time: at(2), error: "invalidReply" } },
      { ...read, variant: { time: at(2), error: "invalidReply" } },
    ],
  ] as const) {
    updateFromAgentState(state(found(1, read)), net);
    updateFromAgentState(state(found(1, last as ModuleDatapoints)), net);
    updateFromAgentState(state(entry(1, 3, "networkError")), net);
    expect(readBefore()).toEqual(kept);
  }
});
