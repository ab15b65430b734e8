import { describe, expect, test } from "vitest";
import { range } from "@/common/utils";
import { parseCfg } from "../cfg";
import { DEFAULT_FUNCTION_TEST_OPTIONS, getValidationError } from "../model";
import { sampleProject, seededRandom, t, withoutIds } from "../testing/projects";
import {
  asyncParseConfig,
  checkIfDefaultConfig,
  compileSmokeConfig,
  convertConfigToProject,
  type ParameterList,
  parseConfig,
} from ".";
import { encodeName } from "./text";

const exercise = (cell: number, days = 0x55, hour = 12, minute = 0) => [
  0xfe00 | cell,
  hour,
  minute,
  days,
  0,
  0,
  0,
  0,
  ...encodeName(`Cell ${cell}`),
];

const damperPoint = (cell: number, address: number, flags: number, alarm = "", damper1 = "", damper2 = "") => [
  ...[0xda00 | cell, flags, address, 0, 0, 0, 0, 0],
  ...[alarm, damper1, damper2].flatMap(encodeName),
];

const link = (typeAndCell: number, address: number, parameter: number, mask: number, name = "L", polarity = 0) => [
  ...[typeAndCell, 0, address, parameter, mask, polarity, 0, 0],
  ...encodeName(name),
];

/** An image as the editor writes it: no module lists, and a null pointer for an empty com list or logic. */
function editorImage(records: number[][], logic: number[] = []): number[] {
  const comList = records.length > 0 ? [...records.flat(), 0] : [];
  const pointers = [comList.length > 0 ? 0x220 : 0, logic.length > 0 ? 0x220 + 2 * comList.length : 0];
  const start = parseCfg("P0042 801E 0009 0000 0007 0005 P0100 CFDA 0101 0000");
  // The name fills its field, as the editor allows.
  return [...start, ...pointers, 0x7392, 0, 0, ...range(8).map(() => 0x8f94), ...comList, ...logic];
}

function patched(image: ParameterList, changes: Record<number, number | undefined>): ParameterList {
  return Object.assign([...image], changes);
}

function read(image: ParameterList) {
  const notes: string[] = [];
  return { project: convertConfigToProject(parseConfig(image), t, (note) => notes.push(note)), notes };
}

const sampleImage = compileSmokeConfig(sampleProject());

test("a compiled project reads back unchanged and without notes", () => {
  const { project, notes } = read(sampleImage);
  expect(withoutIds(project)).toEqual(withoutIds(sampleProject()));
  expect(notes).toEqual([]);
});

test("a central unit is asked for each parameter once, header first", async () => {
  const asked: number[] = [];
  const config = await asyncParseConfig(async (param) => {
    asked.push(param);
    return sampleImage[param];
  });
  expect(config).toEqual(parseConfig(sampleImage));
  expect(asked.slice(0, 38)).toEqual([...range(32).map((word) => 0x100 + word), 0x42, 0x43, 0x44, 0x45, 0x46, 0x120]);
  expect(new Set(asked).size).toBe(asked.length);
  await expect(asyncParseConfig(() => Promise.reject(new Error("silent")))).rejects.toThrow("silent");
});

test("an editor image without records has only its settings", () => {
  const do4 = { fire: true, functionTest: true, nightMode: false, sumAlarm: false };
  expect(read(editorImage([])).project).toEqual({
    modules: [],
    fireCells: [],
    settings: { projectName: "Åö".repeat(8), watchdogTimeout: 30, pin: "7392", language: "English", do4, interval: 5 },
  });
});

test("a watchdog that only another program can set is read, and left to validation", () => {
  expect(getValidationError(read(patched(sampleImage, { 66: 63 })).project)).toMatchObject({ field: "Watchdog" });
});

test("a simple configuration serves the modules up to its highest station", async () => {
  const records = [exercise(1), ...[1, 2, 3].map((station) => damperPoint(1, station, 1, "", `A${station}`, "B"))];
  const simple = (maxStation: number) => patched(editorImage(records, [0xffff]), { 256: 0xc0de, 68: maxStation });
  expect(read(simple(2)).project).toMatchObject({
    modules: [{ deviceType: "QX2-1_004" }, { deviceType: "QX2-1_004" }],
    settings: { projectName: "" },
  });
  const isDefault = (image: ParameterList) => checkIfDefaultConfig(async (param) => image[param]);
  expect(await Promise.all([simple(0), simple(2), editorImage([])].map(isDefault))).toEqual([true, false, false]);
});

const blank = { action: "" };
const fireInput = { action: "Fire Alarm Input", name: "L", associatedFirecellIds: [1] };

test.each<[string, number[][], object[], string[]]>([
  ["one damper", [damperPoint(1, 5, 1)], [{ deviceType: "QX2-1_004", dampers: [{ name: "00:05 Damper 1" }] }], []],
  [
    "a named second damper",
    [damperPoint(1, 5, 1, "", "A", "B")],
    [{ deviceType: "QX2-0_004", dampers: [{ name: "A" }, { name: "", enabled: false }] }],
    [],
  ],
  [
    "a module that differs between its cells",
    [damperPoint(1, 5, 3, "X", "A"), damperPoint(2, 5, 5, "Y", "B")],
    [
      {
        associatedFirecells: [1, 2],
        alarm: { name: "Y", enabled: true },
        dampers: [{ name: "A" }, { name: "00:05 Damper 2" }],
      },
    ],
    ["00:05 was an alarm point in one", "several different names.", "enabled in some fire cells"],
  ],
  ["a missing cell", [damperPoint(7, 5, 1), damperPoint(2, 5, 1)], [{ associatedFirecells: [2] }], ["fire cell(s) 7."]],
  [
    "a cell numbered 0",
    [exercise(0), damperPoint(0, 5, 1), damperPoint(1, 5, 1)],
    [{ associatedFirecells: [1] }],
    ["Fire cell(s) 0 were left out", "fire cell(s) 0."],
  ],
  [
    "packed inputs that fit every model",
    [link(0xf101, 9, 9, 0b101)],
    [
      {
        deviceType: ["LG1", "N27", "N45", "T03"],
        connections: [
          { ...fireInput, position: 1 },
          { ...fireInput, position: 3 },
        ],
      },
    ],
    ["You will need to select the module type"],
  ],
  [
    "two actions on one terminal",
    [link(0xf001, 9, 11, 1), link(0xf101, 9, 11, 1), link(0xf102, 9, 11, 1, "M")],
    [
      {
        deviceType: "N27",
        connections: [{ ...fireInput, associatedFirecellIds: [1, 2] }, ...range(63).map(() => blank)],
      },
    ],
    ["I/O for 00:09 had several different names", "two different actions"],
  ],
  ["an inverted input", [link(0xf101, 9, 11, 1, "L", 1)], [{ deviceType: "N27" }], ["contains I/O logic"]],
  ["a bit that no module has", [link(0xf101, 9, 77, 1)], [], ["No module matches"]],
  ["a RAM copy", [link(0xdd00, 9, 9, 1)], [], ["(move_ram)"]],
])("an editor image with %s", (_, records, modules, expectedNotes) => {
  const { project, notes } = read(editorImage([exercise(1), exercise(2), ...records]));
  expect(project.modules).toMatchObject(modules);
  expect(notes).toEqual(expectedNotes.map((text) => expect.stringContaining(text)));
});

test("a function test that a project cannot express gets the default schedule and a note", () => {
  const records = [exercise(1, 0x03, 9, 5), exercise(2, 0), exercise(3, 0x81), exercise(4, 1, 25), exercise(5, 0)];
  const { project, notes } = read(editorImage(records));
  expect(project.fireCells.map((cell) => cell.functionTestSettings)).toEqual([
    { option: "weekly_schedule", selectedDays: ["monday", "tuesday"], selectedTime: "9:05" },
    ...range(4).map(() => DEFAULT_FUNCTION_TEST_OPTIONS),
  ]);
  expect(notes).toEqual([
    expect.stringContaining("2,5 used the modules' own timer"),
    expect.stringContaining("3,4 had invalid"),
  ]);
});

test("a fire cell given twice is one cell, with its first schedule", () => {
  const records = [exercise(1, 0x03), exercise(2), exercise(1), damperPoint(1, 5, 1), damperPoint(2, 6, 1)];
  const { project, notes } = read(editorImage(records));
  expect(project.fireCells).toMatchObject([
    { id: 1, functionTestSettings: { selectedDays: ["monday", "tuesday"] } },
    { id: 2, functionTestSettings: DEFAULT_FUNCTION_TEST_OPTIONS },
  ]);
  expect(notes).toEqual([expect.stringContaining("Fire cell(s) 1 had several function test settings")]);
});

test("a type list overrules the records", () => {
  const pointerTo = (list: number, module: number) => (sampleImage[list] ?? 0) / 2 + module;
  const typeOf = (module: number) => sampleImage[pointerTo(0x112, module)];
  const roofDescription = sampleImage[pointerTo(0x114, 4)];
  const { notes } = read(
    patched(sampleImage, {
      [pointerTo(0x112, 0)]: roofDescription,
      [pointerTo(0x112, 2)]: typeOf(4),
      [pointerTo(0x112, 3)]: typeOf(1),
    }),
  );
  expect(notes).toEqual([
    expect.stringContaining("Unknown product: Roof"),
    expect.stringContaining("00:57 had a configured input or output that does not exist"),
    "Module 00:58 is not in any fire cell.",
  ]);
});

const LOGIC = parseCfg(`
  0101 8006 0000
    1414 8006 001A
      1515 0014 0000 0004 0001 003D 0005 0020 0080 0002
    0606 800E 002C 000B 0002 0008 0001
      0A0A 000E 000E 0013 0001 8000 0001
      0404 8008 0000 0000
        0505 0008 0000 0000
    1E1E 0006 0000`);

test("user logic is decoded as a tree, and noted", () => {
  const image = editorImage([], LOGIC);
  const cacheEntry = {
    flags: { callDAP: true },
    cacheIndex: 1,
    vumoAddr: { group: 61, station: 5 },
    parameter: 32,
    errorParameter: 128,
    errorMask: 2,
  };
  const inputBit = {
    flags: { invert: true, useFailState: true, triggerOn: true, invertChildren: false },
    cacheMask: 0x8000,
    failState: 1,
  };
  expect(parseConfig(image).logicTrees).toMatchObject([
    {
      type: "root",
      position: 0x110,
      children: [
        { type: "readCache", children: [cacheEntry] },
        {
          type: "vumoOutputBitOr",
          size: 14,
          flags: { completeBooleanEvaluation: true },
          children: [inputBit, { type: "set", children: [{ type: "get" }] }],
        },
        { type: "writeCache", rawParameters: [0x1e1e, 6, 0] },
      ],
    },
  ]);
  expect(read(image).notes).toEqual(["Configuration contains I/O logic. It is not supported yet."]);
});

describe("a malformed image", () => {
  const logic = (text: string) => editorImage([], parseCfg(text));
  const slices = (...words: number[]) => [...patched(sampleImage, { 273: 2 * sampleImage.length }), ...words];

  test.each<[string, ParameterList]>([
    ["Too large param cursor: 16384", patched(sampleImage, { 259: 0x8000 })],
    ["Read undefined at 288.5", patched(sampleImage, { 259: 0x241 })],
    ["Read undefined at 300", sampleImage.slice(0, 300)],
    ["Unexpected typeId $00AB.", editorImage([[0xab01]])],
    ["Invalid module address 00:00", editorImage([damperPoint(1, 0, 1)])],
    ["Invalid logic typeTypeCode: $0102.", logic("0102 0006 0000")],
    ["Odd size in logic tree.", logic("0101 0007 0000")],
    ["Unknown logic typeCode: 0.", logic("0000 0006 0000")],
    ["Overran length: read: 8 bytes, size: 6 bytes", logic("0202 0006 0000 0000")],
    ["Odd sibling in logic tree.", logic("0101 0006 0007")],
    ["Overlapping items in logic tree at $01D0.", logic(`${"0101 8006 0006 ".repeat(64)}0101 0006 0000`)],
    ["Mismatched groups in address slice", slices(0x0001, 0x3d01, 0)],
    ["Invalid slice 00:05-00:04", slices(5, 4, 0)],
    ["Invalid slice 00:01-00:255", slices(1, 255, 0)],
    ["Overlapping vumo address slices", slices(1, 3, 3, 4, 0)],
    ["Type list is too short", slices(1, 7, 0)],
  ])("is refused: %s", (message, image) => {
    expect(() => read(image)).toThrow(expect.objectContaining({ message }));
  });

  test.each([
    ["workbench", sampleImage],
    ["editor", editorImage([exercise(1), damperPoint(1, 5, 7), link(0xf101, 9, 9, 5), link(0xf001, 9, 8, 1)], LOGIC)],
  ])("of the %s gives a sound project or a refusal, whichever words are hit", (_, image) => {
    const random = seededRandom(1);
    const outcomes = range(1500).map(() => {
      const mutated = [...image];
      for (const _hit of range(1 + random(4))) {
        const param = 0x100 + random(image.length - 0x100);
        mutated[param] = random(2) ? random(0x10000) : (mutated[param] ?? 0) ^ (1 << random(16));
      }
      try {
        getValidationError(read(mutated).project);
        return "read";
      } catch (error) {
        // A refusal is a plain Error; a crash or a project that fails its schema is not.
        return (error as Error).name;
      }
    });
    expect(new Set(outcomes)).toEqual(new Set(["read", "Error"]));
  });
});
