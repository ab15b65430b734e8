import { expect, test } from "vitest";
import { parseVumoAddr, vumoAddrToString } from "@/vumo/utils";
import { decodeText, encodeName } from "../image/text";
import { damper, io, project, sampleProject, t } from "../testing/projects";
import {
  ALL_ADDRESSES,
  createModule,
  DEFAULT_FUNCTION_TEST_OPTIONS,
  defaultIoConnectionName,
  ensureFireCell,
  type FunctionTestSettings,
  findFirstAvailableAddress,
  generateConnectionsForIOModule,
  getConnectionActions,
  getModuleTotals,
  getValidationError,
  heldName,
  type IoDevice,
  type IoModule,
  isValidWatchdog,
  type Module,
  type Project,
  type SupportedDevice,
  syncDefaultNamesWithAddress,
  watchdogFromText,
} from ".";

test.each<[IoDevice, number, number, object]>([
  ["N27", 64, 16, { type: "selectable", position: 17, inputParameter: 10, outputParameter: 10, inputBit: 0 }],
  ["N27", 64, 63, { position: 64, inputParameter: 8, outputBit: 15 }],
  ["T03", 8, 0, { type: "relay", position: 1, outputParameter: 8, outputBit: 4 }],
  ["T03", 8, 4, { type: "selectable", position: 1, inputParameter: 9, outputParameter: 8, outputBit: 0 }],
  ["N45", 21, 20, { type: "input", position: 14, inputParameter: 9, inputBit: 13 }],
])("%s has %i connections, and number %i is %j", (device, count, index, expected) => {
  const connections = generateConnectionsForIOModule(device);
  expect(connections).toHaveLength(count);
  expect(connections[index]).toMatchObject(expected);
});

test.each<[SupportedDevice, number, string]>([
  ["QX2-1_004", 0, "00:01"],
  ["QX2-0_004", 3, "00:04"],
  ["LG1", 0, "00:59"],
  ["LG1", 59, "61:01"],
  ["N45", 59, "00:--"],
  ["QX2-1_004", 118, "62:01"],
  ["T03", 236, "--:--"],
])("a new %s goes after %i modules to %s", (device, count, expected) => {
  const modules = ALL_ADDRESSES.slice(0, count).map((address) => createModule("QX2-1_004", address, [1], t));
  expect(vumoAddrToString(findFirstAvailableAddress(device, modules))).toBe(expected);
});

test("default names follow a new address; typed ones and those of an incomplete address stay", () => {
  const moved = (module: Module) => syncDefaultNamesWithAddress(module, { group: 61, station: 7 }, t);
  const dampers = [
    { id: "1", name: "00:05 Attic 1", enabled: true },
    { id: "2", name: "00:05 Damper 9", enabled: true },
  ];
  const alarm = { id: "a", name: "00:05 Alarm point", enabled: true };
  expect(moved(damper("00:05", { dampers, alarm }, "QX2-0_004"))).toMatchObject({
    address: parseVumoAddr("61:07"),
    dampers: [{ name: "00:05 Attic 1" }, { name: "61:07 Damper 2" }],
    alarm: { name: "61:07 Alarm point" },
  });
  expect(moved(damper("none"))).toMatchObject({ dampers: [{ name: "--:-- Damper 1" }] });

  const { connections } = moved(
    io("00:05", "T03", {
      0: ["Fire Alarm Output", "00:05 Relay 1", []],
      4: ["Fire Alarm Input", "00:05 Input 1", []],
      5: ["Fire Alarm Output", "00:05 Input 2", []],
    }),
  ) as IoModule;
  expect(connections.map(({ name }) => name).filter(Boolean)).toEqual([
    "61:07 Relay 1",
    "61:07 Input 1",
    "00:05 Input 2",
  ]);
  expect(defaultIoConnectionName({}, t, "", "relay", 1)).toBe("");
});

test("ensuring a fire cell fills the gaps below it, and leaves a list that has it alone", () => {
  const onlyThird = ensureFireCell([], 3).slice(2);
  expect(ensureFireCell(onlyThird, 4).map((cell) => cell.id)).toEqual([3, 1, 2, 4]);
  expect(ensureFireCell(onlyThird, 3)).toBe(onlyThird);
});

test("totals count what is enabled and used", () => {
  const unknown: Module = { ...io("00:09", "LG1"), type: "unknownIo", deviceType: ["LG1", "T03"] };
  const totals = getModuleTotals([...sampleProject().modules, unknown]);
  expect(totals).toMatchObject({ dampers: 2, alarmPoints: 1, damperModules: 2, ioModules: 5, fireCells: 3 });
  expect(Object.fromEntries(totals.ioModulesByDevice)).toEqual({ LG1: 1, N27: 1, N45: 1, T03: 1, unknown: 1 });
});

test("a selectable terminal offers the outputs, then the inputs, then no function", () => {
  expect(getConnectionActions("selectable", t).map(({ label }) => label)).toEqual([
    "Fire Alarm Output",
    "Damper Error Output",
    "Communication Error Output",
    "Function Test Output",
    "Fire Alarm Input",
    "Function Test Input",
    "No function",
  ]);
});

const first = damper("00:01", { id: "first" });
const named = (id: string, name: string) => ({ id, name, enabled: true });

/** An LG1 whose connections have the ids "io0" to "io3". */
function lg1(wiring: Parameters<typeof io>[2]): IoModule {
  const module = io("00:59", "LG1", wiring);
  return {
    ...module,
    id: "lg1",
    connections: module.connections.map((each, index) => ({ ...each, id: `io${index}` })),
  };
}

/** The project with the cell of this number put in or replaced. */
function withCell(base: Project, id: number, functionTestSettings: FunctionTestSettings): Project {
  const others = base.fireCells.filter((cell) => cell.id !== id);
  return { ...base, fireCells: [...others, { id, name: "Cell", functionTestSettings }] };
}

test.each<[string, string, Project]>([
  ["Project name missing", "Name", project([], { projectName: "", pin: "" })],
  ["Remove invalid characters", "Name", project([], { projectName: "Café" })],
  ["PIN code for the central unit must be present", "PIN", project([], { pin: "" })],
  // A PIN that a project file or the central unit cannot hold, as typed or as read from a unit.
  ...["12", "12345", "-123", "1e10", "12.5", "12ab"].map((pin): [string, string, Project] => [
    "PIN must be 4 digits",
    "PIN",
    project([], { pin }),
  ]),
  ["Watchdog timeout must exist", "Watchdog", project([], { watchdogTimeout: undefined })],
  // What the field shows as wrong is stored as typed, and never as a whole number that would pass.
  ...[9, 61, 0.5, 10.9, 59.5, -10, Number.NaN].map((watchdogTimeout): [string, string, Project] => [
    "Watchdog must be between",
    "Watchdog",
    project([], { watchdogTimeout }),
  ]),
  ["There are no modules", "Modules", project([], { watchdogTimeout: 0 })],
  ["no connection to any fire cell", "first-fire-cells", project([{ ...first, associatedFirecells: [] }])],
  [
    "I/O connection name missing",
    "io1-name",
    project([first, lg1({ 0: ["", "", [2]], 1: ["Fire Alarm Input", "", []] })]),
  ],
  ["I/O connection name missing", "io0-name", project([first, lg1({ 0: ["Fire Alarm Input", "\u0000A", [1]] })])],
  [
    "is not used by any damper",
    "io2-fire-cells",
    project([first, lg1({ 0: ["Fire Alarm Input", "A", []], 2: ["", "", [1, 2]] })]),
  ],
  ["Choose what fire cells", "io0-fire-cells", project([first, lg1({ 0: ["Fire Alarm Input", "A", []] })])],
  ["VUMO address is invalid", "first-address", project([{ ...first, address: { group: 0 } }])],
  ["VUMO address is invalid", "first-address", project([{ ...first, address: { group: 1, station: 1 } }])],
  ["VUMO address is invalid", "first-address", project([{ ...first, address: { group: 0, station: 60 } }])],
  ["already used", "first-address", project([damper("00:02"), damper("00:02"), first, damper("00:01")])],
  ["Module type needs", "lg1-product", project([first, { ...lg1({}), type: "unknownIo", deviceType: ["LG1"] }])],
  ["starting with 00", "n45-address", project([first, { ...io("61:01", "N45"), id: "n45" }])],
  [
    "Damper name must be unique",
    "a-name",
    project([damper("00:02", { dampers: [named("a", "X")] }), { ...first, dampers: [named("b", "X")] }]),
  ],
  [
    "Alarm name must be unique",
    "b-name",
    project([damper("00:02", { alarm: named("a", "X") }), { ...first, alarm: named("b", "X") }]),
  ],
  ["I/O connection name must be unique", "io3-name", project([first, lg1({ 1: ["", "X", []], 3: ["", "X", []] })])],
  // Names that the central unit would hold alike: it keeps 15 characters, and "?" for what it cannot show.
  [
    "holds only 15 characters of a name",
    "a-name",
    project([
      damper("00:02", { dampers: [named("a", "Zuluft-Kanal 01A")] }),
      { ...first, dampers: [named("b", "Zuluft-Kanal 01B")] },
    ]),
  ],
  [
    "holds only 15 characters of a name",
    "b-name",
    project([damper("00:02", { alarm: named("a", "Rök €1") }), { ...first, alarm: named("b", "Rök ?1") }]),
  ],
  // The unit names an enabled damper or alarm point without a name, as it would name another by hand.
  [
    "holds only 15 characters of a name",
    "a-name",
    project([damper("00:02", { dampers: [named("a", "")] }), { ...first, dampers: [named("b", "D1")] }]),
  ],
  [
    "holds only 15 characters of a name",
    "b-name",
    project([damper("00:02", { alarm: named("a", "") }), { ...first, alarm: named("b", "") }]),
  ],
  [
    "holds only 15 characters of a name",
    "io3-name",
    project([first, lg1({ 1: ["", "Fläkt ☃", []], 3: ["", "Fläkt ❄", []] })]),
  ],
  // The unit ends a name at a zero character, and reads one that begins with it back under the default name.
  [
    "ends a name at a zero character",
    "b-name",
    project([
      damper("00:02", { dampers: [named("a", "00:01 Damper 1")] }),
      { ...first, dampers: [named("b", "\u0000Kök")] },
    ]),
  ],
  ["ends a name at a zero character", "b-name", project([{ ...first, alarm: named("b", "\u0000") }])],
  // A project file names them too, otherwise than the unit.
  [
    "A project file names a damper",
    "b-name",
    project([damper("00:02", { alarm: named("a", "") }), { ...first, alarm: named("b", "Detector") }]),
  ],
  [
    "A project file names a damper",
    "a-name",
    project([damper("00:02", { dampers: [named("a", "Damper 1")] }), { ...first, dampers: [named("b", "")] }]),
  ],
  // A name read from a unit may hold a control character, which a file holds as "?".
  ["A project file names a damper", "io3-name", project([first, lg1({ 1: ["", "A\u0001", []], 3: ["", "A?", []] })])],
  // A project file would cut these short where its Swedish text begins.
  ["cannot hold", "Name", project([], { projectName: "Mill{$SVE}Kvarn" })],
  ["cannot hold", "a-name", project([{ ...first, dampers: [named("a", "Zuluft{$SVE}")] }])],
  ["cannot hold", "b-name", project([{ ...first, alarm: named("b", "{$SVE}Rök") }])],
  ["cannot hold", "io0-name", project([first, lg1({ 0: ["", "Fan{$SVE}Fläkt", []] })])],
  ["cannot hold", "first-description", project([{ ...first, description: "Roof {$SVE}Tak" }])],
  // What a file may give that the central unit cannot hold.
  ["cannot carry out this function", "io0-action", project([first, lg1({ 0: ["Standby Input", "A", [1]] })])],
  [
    "at most 2 dampers",
    "c-name",
    project([{ ...first, dampers: [named("a", "A"), named("b", "B"), named("c", "C")] }]),
  ],
  // The unit reads back the dampers of the module's product alone.
  ["This product has fewer dampers", "b-name", project([{ ...first, dampers: [named("a", "A"), named("b", "B")] }])],
  ["numbered from 1 to 255", "first-fire-cells", project([{ ...first, associatedFirecells: [256] }])],
  ["numbered from 1 to 255", "FunctionTest", withCell(project([first]), 0, DEFAULT_FUNCTION_TEST_OPTIONS)],
  [
    "Choose the days of the weekly function test",
    "FunctionTest",
    withCell(project([first]), 1, { ...DEFAULT_FUNCTION_TEST_OPTIONS, selectedDays: [] }),
  ],
])('"%s" leads to %s', (text, target, faulty) => {
  const error = getValidationError(faulty);
  expect(t(error?.message ?? "")).toContain(text);
  expect(Object.values(error ?? {})).toContain(target);
});

test("a name is held by the central unit as its image gives it back", () => {
  const names = ["Zuluft-Kanal 01A", "Kök Åäö", "€ and ☃", "😀", "a\u0000b", "ÅÄÖåäö", "\u0086", ""];
  for (const name of names) {
    expect(heldName(name)).toBe(decodeText(encodeName(name)));
  }
  expect(names.map(heldName)).toEqual(["Zuluft-Kanal 01", "Kök Åäö", "? and ?", "??", "a", "ÅÄÖåäö", "å", ""]);
});

test.each<[string, number | undefined, boolean]>([
  ["0", 0, true],
  ["10", 10, true],
  ["60", 60, true],
  [" 045 ", 45, true],
  ["1e1", 10, true],
  ["0.5", 0.5, false],
  ["10.9", 10.9, false],
  ["5", 5, false],
  ["61", 61, false],
  ["", undefined, false],
  ["x", undefined, false],
])('a watchdog typed as "%s" is stored as %s, valid: %s', (text, stored, valid) => {
  expect(watchdogFromText(text)).toBe(stored);
  expect(stored !== undefined && isValidWatchdog(stored)).toBe(valid);
});

test("a damper, an alarm point and a connection may share a name", () => {
  const shared = { ...first, dampers: [named("d", "X")], alarm: named("a", "X") };
  // Disabled, they are read back from the unit without a name.
  const unnamed = { id: "u", name: "", enabled: false };
  expect(
    getValidationError(
      project([
        shared,
        damper("00:02", { dampers: [unnamed], alarm: unnamed }),
        {
          ...first,
          id: "f",
          address: { group: 0, station: 3 },
          dampers: [{ ...unnamed, id: "v" }],
          alarm: { ...unnamed, id: "w" },
        },
      ]),
    ),
  ).toBeUndefined();
  expect(getValidationError(project([shared, lg1({ 0: ["Fire Alarm Input", "X", [1]] })]))).toBeUndefined();
  expect(getValidationError(sampleProject())).toBeUndefined();
});

test("a one-damper product may carry a disabled second damper, as a file may give it", () => {
  const unnamed = { id: "u", name: "", enabled: false };
  expect(getValidationError(project([{ ...first, dampers: [named("a", "A"), unnamed] }]))).toBeUndefined();
});
