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

test("a row whose read failed is unread, not a row of blanks or of the text read before", () => {
  const cells = displayCells(decodeAttributes(0x0100), TEXTS, [1]);
  const rows = [0, 1, 2, 3].map((row) => cells.slice(row * 17, row * 17 + 17));
  expect(rows.map((row) => row.every((cell) => cell.isUnread))).toEqual([false, true, false, false]);
  expect(rows[1]?.map((cell) => cell.character).join("")).toBe(" ".repeat(17));
});
