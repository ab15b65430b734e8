import { crc32 } from "node:zlib";
import { expect, test } from "vitest";
import { toHex } from "@/common/utils";
import { createCfg, parseCfg } from "../cfg";
import { type DamperDevice, type FunctionTestSettings, getValidationError, type Project } from "../model";
import { damper, io, largestProject, project, sampleProject } from "../testing/projects";
import { compileSmokeConfig, parseConfig } from ".";

const withoutChecksum = (image: number[]) =>
  image.map((word, param) => (param === 0x106 || param === 0x107 ? 0 : word));
const compileDense = (source: Project) => parseCfg(createCfg(compileSmokeConfig(source)));

test("the image of a small project, word for word", () => {
  const small = project([io("00:02", "T03", { 0: ["Fire Alarm Output", "Fan", [1]] }), damper("00:01")], {
    projectName: "Sixteen € letter",
  });
  expect(withoutChecksum(compileDense(small))).toEqual(
    parseCfg(`
      P0042 001E 0000 P0045 0001 0005
      P0100 CFDA 0102 00E2 0240 0000 1234 0000 0000 5369 7874 6565 6E20 3F20 6C65 7474 6500
            ADED 02C2 02C8 0000 02CE
      P0120 FE01 000C 0000 0055 0000 0000 0000 0000 4669 7265 2043 656C 6C20 3100 0000 0000
            DA01 0001 0001 0000 0000 0000 0000 0000 416C 6172 6D00 0000 0000 0000 0000 0000
            3030 3A30 3120 4461 6D70 6572 2031 0000 0000 0000 0000 0000 0000 0000 0000 0000
            F001 0000 0002 0008 0010 0000 0000 0000 4661 6E00 0000 0000 0000 0000 0000 0000
            0000
            0001 0002 0000
            02D2 02DC 0000
            02E0 02E0
            5158 322D 315F 3030 3400 5430 3300 0000`),
  );
});

// The reader shares the compiler's codes and bit positions, so a round trip would not notice a wrong one.
test("the fields of every kind of record, on every model's terminals", () => {
  const image = compileDense(sampleProject());
  const records: string[] = [];
  for (let at = 0x120; image[at]; at += records.at(-1)?.startsWith("DA") ? 32 : 16) {
    records.push(
      image
        .slice(at, at + 8)
        .map((word) => toHex(word, ""))
        .join(" "),
    );
  }
  expect(records).toEqual([
    "FE01 000C 0000 0055 0000 0000 0000 0000",
    "FE02 0000 0000 0080 0000 0000 0000 0000", // started by an input
    "FE03 0017 003B 0002 0000 0000 0000 0000", // Tuesday at 23:59
    "DA01 0005 0001 0000 0000 0000 0000 0000", // damper 1 and the alarm point
    "DA03 0005 0001 0000 0000 0000 0000 0000",
    "DA02 0002 0002 0000 0000 0000 0000 0000", // damper 2 alone
    "F101 0000 0039 000B 0001 0000 0000 0000", // N27 terminal 1, fire input
    "F102 0000 0039 000B 0001 0000 0000 0000",
    "DF03 0000 0039 0008 8000 0000 0000 0000", // N27 terminal 64, damper error
    "CF01 0000 003A 0008 0040 0000 0000 0000", // N45 output 7, communication error
    "F102 0000 003A 0009 2000 0000 0000 0000", // N45 input 14, fire input
    "E103 0000 3D05 0009 0004 0000 0000 0000", // LG1 terminal 3, function test input
    "F001 0000 3F3B 0008 0010 0000 0000 0000", // T03 relay 1, fire output
    "E002 0000 3F3B 0008 0008 0000 0000 0000", // T03 terminal 4, function test output
  ]);
});

test("the checksum covers the four settings and everything from the header on", () => {
  const image = compileDense(sampleProject());
  const covered = withoutChecksum(image).filter(
    (_, param) => [0x42, 0x43, 0x45, 0x46].includes(param) || param >= 0x100,
  );
  const expected = crc32(Buffer.from(Uint16Array.from(covered).buffer).swap16());
  expect(image.slice(0x106, 0x108)).toEqual([expected >>> 16, expected & 0xffff]);
  expect(image[0x43]).toBe(0x000a);
});

test("only consecutive stations of one group share a slice", () => {
  const image = compileDense(project(["61:05", "00:04", "00:03", "00:06"].map((address) => damper(address))));
  const start = (image[0x111] ?? 0) / 2;
  expect(image.slice(start, start + 7)).toEqual([0x0003, 0x0004, 0x0006, 0x0006, 0x3d05, 0x3d05, 0]);
});

test("the largest project compiles, and one more parameter does not", () => {
  const largest = largestProject();
  expect(getValidationError(largest)).toBeUndefined();
  expect(compileSmokeConfig(largest)).toHaveLength(16352);
  expect(parseConfig(compileSmokeConfig(largest)).moduleTypes?.size).toBe(236);

  const modules = largest.modules.map((module) => ({
    ...module,
    description: module.description && `${module.description}x`,
  }));
  expect(() => compileSmokeConfig({ ...largest, modules })).toThrow(
    new Error("The configuration is too large!\nMax: 16352\nSize: 16353 (1 over limit)\nReduce size by 0.0%"),
  );
});

function scheduled(selectedDays: "monday"[], selectedTime: string): Project {
  const functionTestSettings: FunctionTestSettings = { option: "weekly_schedule", selectedDays, selectedTime };
  return { ...project([]), fireCells: [{ id: 1, name: "", functionTestSettings }] };
}

const { dampers } = damper("00:01");
const at = (address: object) => project([damper("", { address })]);
const wired = (...wire: NonNullable<Parameters<typeof io>[2]>[number]) => project([io("00:09", "N45", { 1: wire })]);

test.each<[string, Project]>([
  ["Watchdog is required", project([], { watchdogTimeout: undefined })],
  ...[0.5, 10.9, 5, 256].map((watchdogTimeout): [string, Project] => [
    "Watchdog should be 0 or 10 to 60 seconds.",
    project([], { watchdogTimeout }),
  ]),
  ["Pin should be 4 decimal digits.", project([], { pin: "12ab" })],
  ["Fire cell id out of range", project([damper("00:01", { associatedFirecells: [0] })])],
  ["Fire cell id out of range", project([damper("00:01", { associatedFirecells: [256] })])],
  ["No weekdays selected", scheduled([], "12:00")],
  ["Function test time should be HH:mm.", scheduled(["monday"], "")],
  ["Only MOX/BIX are damper modules", project([damper("00:01", { deviceType: "LG1" as DamperDevice })])],
  ["Damper module needs fire cell", project([damper("00:01", { associatedFirecells: [] })])],
  ["Should be max 2 dampers.", project([damper("00:01", { dampers: [...dampers, ...dampers, ...dampers] })])],
  ["Missing group", at({})],
  ["Missing station", at({ group: 0 })],
  ["Group out of range", at({ group: 64, station: 1 })],
  ["Station out of range", at({ group: 0, station: 0 })],
  ["Group should be standard.", at({ group: 5, station: 1 })],
  ["IO module 00:09, output #2 unsupported action Standby Output", wired("Standby Output", "A", [1])],
  ["IO module 00:09, output #2 unsupported action Fire Alarm Input", wired("Fire Alarm Input", "A", [1])],
  ["IO module 00:09, output #2 have no firecells", wired("Fire Alarm Output", "A", [])],
  ["IO module 00:09, output #2 firecell 0 is out of range", wired("Fire Alarm Output", "A", [0])],
  ["IO module 00:09, output #2 firecell 2 does not exist", wired("Fire Alarm Output", "A", [1, 2])],
  [
    "Unknown IO module cannot be uploaded",
    project([{ ...io("00:09", "LG1"), type: "unknownIo", deviceType: ["LG1"] }]),
  ],
])("refused: %s", (text, faulty) => {
  expect(() => compileSmokeConfig(faulty)).toThrow(new Error(`Compilation assertion failed: ${text}`));
});
