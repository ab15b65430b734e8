// The central unit's front panel, as it lies in the unit's RAM.

import { range } from "@/common/utils";

export const ROW_PARAMS = [0xd8, 0xe1, 0xea, 0xf3] as const;
export const LED_PARAM = 0x38;
export const ATTRIBUTES_PARAM = 0xfe;
export const KEYS_PARAM = 0xff;

const COLUMNS = 17;
const ROWS_BY_SIZE: Record<number, number> = { 1: 4, 3: 2 };

export const LEDS = [
  { name: "OK", bit: 4 },
  { name: "ALARM", bit: 5 },
  { name: "ERROR", bit: 6 },
] as const;

/** They stand around the empty centre of a three by three grid. */
export const BUTTONS = [
  { bit: 0, label: "F1", keyboardKey: "F1", row: 1, column: 1 },
  { bit: 1, label: "↑", keyboardKey: "ArrowUp", row: 1, column: 2 },
  { bit: 2, label: "C", keyboardKey: "Backspace", row: 1, column: 3 },
  { bit: 3, label: "←", keyboardKey: "ArrowLeft", row: 2, column: 1 },
  { bit: 4, label: "→", keyboardKey: "ArrowRight", row: 2, column: 3 },
  { bit: 5, label: "F2", keyboardKey: "F2", row: 3, column: 1 },
  { bit: 6, label: "↓", keyboardKey: "ArrowDown", row: 3, column: 2 },
  { bit: 7, label: "↵", keyboardKey: "Enter", row: 3, column: 3 },
] as const;

export type DisplayAttributes = { rows: number; cursor: { row: number; column: number } | undefined };

export function decodeAttributes(word: number): DisplayAttributes {
  const isCursorVisible = (word & 0x80) !== 0;
  return {
    rows: ROWS_BY_SIZE[(word >> 8) & 0x03] ?? 0,
    cursor: isCursorVisible ? { row: word & 0x03, column: (word >> 2) & 0x1f } : undefined,
  };
}

/**
 * Row after row. A text that is short or missing leaves blanks; the cells of a row whose last read failed are unread,
 * as blanks there would be a text that the unit did not give.
 */
export function displayCells(
  { rows, cursor }: DisplayAttributes,
  texts: readonly (string | undefined)[],
  unreadRows: readonly number[] = [],
) {
  return range(rows).flatMap((row) =>
    range(COLUMNS).map((column) => ({
      position: row * COLUMNS + column,
      character: unreadRows.includes(row) ? " " : (texts[row]?.[column] ?? " "),
      isCursor: cursor?.row === row && cursor.column === column,
      isUnread: unreadRows.includes(row),
    })),
  );
}
