import { expect, test } from "vitest";
import { t } from "@/smoke-project/testing/projects";
import type { AgentState, AgentValue, ModuleDatapoints } from "@/vumo/agentTypes";
import { evaluateScan, SCAN_DATA_POINTS } from "./evaluateScan";

type Entry = AgentState["modules"][number];

const time = new Date(0);
const read = (value?: number): AgentValue<number> => (value === undefined ? "unread" : { time, value });

function found(station: number, deviceType: string, variant?: number, option?: number): Entry {
  const dataPoints = { deviceType, variant: read(variant), option: read(option) } as ModuleDatapoints;
  return [
    { group: 0, station },
    { time, dataPoints },
  ];
}

function evaluate(modules: Entry[], changes: Partial<AgentState> = {}) {
  const agent: AgentState = {
    modules,
    clients: { me: { connectedAt: time, activeDataPoints: [...SCAN_DATA_POINTS] } },
    scanningAddress: undefined,
    scanStartTime: time,
    finishedScanning: true,
    finishedReadingDataPoints: true,
    scanProgress: 1,
    ...changes,
  };
  return evaluateScan(agent, "me", "1234", t);
}

test("supported modules make the project, others are counted, errors are listed and the central unit is left out", () => {
  const scan = evaluate([
    found(1, "QX3", 1, 337),
    found(2, "QX2", 0, 108),
    found(3, "QX2"),
    found(4, "QX3", 1, 337),
    [
      { group: 0, station: 5 },
      { time, error: "doubleAddressing" },
    ],
    [
      { group: 0, station: 6 },
      { time, error: "silent" },
    ],
    [
      { group: 0, station: 7 },
      { time, error: "busShorted" },
    ],
    found(59, "N45", 0, 0),
    found(60, "VR2"),
  ]);
  expect(scan).toMatchObject({
    step: "success",
    project: {
      modules: [{ deviceType: "QX2-0_004", associatedFirecells: [1] }, { deviceType: "N45" }],
      fireCells: [{ id: 1 }],
      settings: { pin: "1234" },
    },
  });
  expect(Object.fromEntries(scan.unknownModules)).toEqual({ QX2: 1, "QX3-1_337": 2 });
  // An address that could not be read, whether something answered there or the bus carried no answer, may hold a
  // module that the project lacks, which must not pass for the whole bus.
  expect(scan.unreadAddresses).toEqual([
    [{ group: 0, station: 5 }, "doubleAddressing"],
    [{ group: 0, station: 7 }, "busShorted"],
  ]);
});

test.each<[string, Partial<AgentState>]>([
  ["failure", {}],
  ["scanning", { finishedScanning: false }],
  ["scanning", { finishedReadingDataPoints: false }],
  ["scanning", { clients: {} }],
  ["scanning", { clients: { me: { connectedAt: time, activeDataPoints: ["deviceType"] } } }],
])("a scan without a supported module is at %s with %o", (step, changes) => {
  expect(evaluate([found(1, "QX3", 1, 337)], changes).step).toBe(step);
});
