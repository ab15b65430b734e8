import { expect, test } from "vitest";
import { range } from "@/common/utils";
import { crc32Bytes, createCfg, parseCfg } from ".";

/** A sparse list from runs of values, keyed by their first parameter. */
function list(runs: Record<number, number[]>): number[] {
  const parameters: number[] = [];
  for (const [start, values] of Object.entries(runs)) {
    for (const [offset, value] of values.entries()) {
      parameters[Number(start) + offset] = value;
    }
  }
  return parameters;
}

const ones = (count: number) => range(count).map(() => 1);
const line = (count: number) =>
  range(count)
    .map(() => "0001")
    .join(" ");

test.each([
  ["nothing", {}, "\n"],
  ["a gap", { 66: [0x1e, 0], 69: [0xabcd] }, "P0042\n001E 0000\n\nP0045\nABCD\n"],
  ["a long run", { 256: ones(20) }, `P0100\n${line(16)}\n${line(4)}\n`],
  ["a run over a multiple of 256", { 504: ones(25) }, `P01F8\n${line(8)}\n\n${line(16)}\n0001\n`],
])("the text for %s", (_, runs, text) => {
  expect(createCfg(list(runs))).toBe(text);
});

test("an upload stops the unit's tasks, writes the checksum last and then starts them again", () => {
  const image = list({ 66: [30, 8], 69: [1, 5], 256: [0xcfda, 1, 2, 3, 4, 5, 0xc0c1, 0xc2c3, 8] });
  const indented = (...lines: string[]) => lines.map((text) => text && `        ${text}`);
  expect(createCfg(image, "smokeConfig").split("\n")).toEqual([
    ...indented("", "#@raw", "# Disable reboot and reordering of writes"),
    ...indented("", "# Disable user logic and smoke task", "P0040", "0000 0000"),
    ...indented("", "# Set checksum to 0000 0000 during upload", "P0106", "0000 0000", "P0042"),
    ...["001E 0008", "", "P0045", "0001 0005", "", "P0100", "CFDA 0001 0002 0003 0004 0005", "", "P0108", "0008"],
    ...["P0106", "C0C1 C2C3"],
    ...indented("", "# Re-enable user logic and smoke task", "P0040", "0001 0001"),
    ...indented("", "# Trigger Korven watchdog setting", "P0042", "801E"),
    "        ",
  ]);
});

test.each([
  ["P0002 ABCD", [0, 0, 0xabcd]],
  ["00ffp0002\r\n\t00010002", [0xff, 0, 1, 2]],
  ["P4000", []],
  ["P3FFF 0007", [...range(0x3fff).map(() => 0), 7]],
])("%j is read", (text, parameters) => {
  expect(parseCfg(text)).toEqual(parameters);
});

test.each([
  ["P12 0000", "Invalid position format: expected Phhhh, got '12 0'."],
  ["P0000 12", "Invalid parameter format: expected hhhh, got '12'."],
  ["P4000 0001", "paramCursor overflow ($4000)"],
  ["P3FFF 0001 P0000", "paramCursor overflow ($4000)"],
  ["P0010 0000 P0010 beef", "Overwriting value at $0010 with beef"],
  ["# comment", "Unexpected char '#'."],
])("%j is refused", (text, message) => {
  expect(() => parseCfg(text)).toThrow(message);
});

test("the checksum is the standard CRC-32", () => {
  expect(crc32Bytes(new TextEncoder().encode("123456789"))).toBe(0xcbf43926);
  expect(crc32Bytes([])).toBe(0);
});
