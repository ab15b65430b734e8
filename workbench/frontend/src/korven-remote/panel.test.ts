import { expect, test } from "vitest";
import { decodeAttributes, displayCells } from "./panel";

const TEXTS = ["A text longer than its row", "Short", undefined, "Last"];

test.for([
  [0x0185, ["A text longer tha", "S_ort", "", "Last"]],
  [0x0305, ["A text longer tha", "Short"]],
  [0x0080, []],
] as const)("the display with attributes %i", ([word, rows]) => {
  const cells = displayCells(decodeAttributes(word), TEXTS).map((cell) => (cell.isCursor ? "_" : cell.character));
  expect(cells.join("")).toBe(rows.map((row) => row.padEnd(17)).join(""));
});
