import { expect, test } from "vitest";
import type { AgentState } from "@/vumo/agentTypes";
import type { CommunicationError } from "@/vumo/types";
import { type BusStore, selectReadBefore, selectUnreachable, useBusStore } from "./busStore";

type Entry = AgentState["modules"][number];

const at = (second: number) => new Date(second * 1000);

function entry(station: number, second: number, error?: CommunicationError): Entry {
  const time = at(second);
  const result = error ? { time, error } : { time, dataPoints: { deviceType: "QX2" } };
  return [{ group: 0, station }, result as Entry[1]];
}

const store = (...modules: Entry[]) => ({ modules }) as BusStore;
const serialStore = (...modules: Entry[]) =>
  ({ modules, searchedBus: { type: "serial", serialPort: "/dev/ttyUSB0" } }) as BusStore;

test.each<[string, Entry[], ReturnType<typeof selectUnreachable>]>([
  ["nothing while the newest result came over the bus", [entry(1, 5, "networkError"), entry(2, 6)], undefined],
  ["nothing while a silence is the newest", [entry(1, 5, "networkError"), entry(2, 6, "silent")], undefined],
  [
    "the first failure on the way to the bus since it was last reached",
    [entry(1, 4, "networkError"), entry(2, 5), entry(3, 7, "networkError"), entry(4, 6, "centralUnreachable")],
    { since: at(6), error: "centralUnreachable" },
  ],
  [
    "a shorted bus, on which no module can answer",
    [entry(1, 5), entry(2, 6, "busShorted")],
    { since: at(6), error: "busShorted" },
  ],
  ["nothing for failures of modules on the bus", [entry(1, 5), entry(2, 6, "invalidReply")], undefined],
])("%s", (_, modules, unreachable) => {
  expect(selectUnreachable(store(...modules))).toEqual(unreachable);
});

test("over a serial adapter a silence says nothing of the line, which a module's answer does", () => {
  const shorted = [entry(1, 5, "busShorted"), entry(2, 6, "silent")];
  expect(selectUnreachable(serialStore(...shorted))).toEqual({ since: at(5), error: "busShorted" });
  expect(selectUnreachable(serialStore(...shorted, entry(3, 7)))).toBeUndefined();
  expect(selectUnreachable(store(...shorted))).toBeUndefined();
});

test("over a serial bus a module whose line is not heard keeps what it read before, and only there", () => {
  const serial = { type: "serial", serialPort: "/dev/ttyUSB0" } as const;
  const net = { type: "net", socketAddr: "10.0.0.1:30323" } as const;
  const state = (...modules: Entry[]) => ({ ...useBusStore.getState(), modules }) as AgentState;
  const { updateFromAgentState } = useBusStore.getState();
  const readBefore = () => [0, 1].map((index) => selectReadBefore(useBusStore.getState(), index));

  updateFromAgentState(state(entry(1, 1), entry(2, 1)), serial);
  updateFromAgentState(state(entry(1, 2, "busShorted"), entry(2, 2, "silent")), serial);
  expect(readBefore()).toEqual([{ deviceType: "QX2" }, undefined]);
  updateFromAgentState(state(entry(1, 3, "busShorted"), entry(2, 3, "busShorted")), serial);
  expect(readBefore()).toEqual([{ deviceType: "QX2" }, undefined]);

  updateFromAgentState(state(entry(1, 4, "busShorted")), { ...serial, serialPort: "/dev/ttyUSB1" });
  expect(readBefore()[0]).toBeUndefined();
  updateFromAgentState(state(entry(1, 5)), net);
  updateFromAgentState(state(entry(1, 6, "busShorted")), net);
  expect(readBefore()[0]).toBeUndefined();
});
