import { expect, test } from "vitest";
import { typeDigit } from "./TimeField";

test.each([
  ["0745", "07:45"],
  ["78", "07:08"],
  ["2", "23:30"],
  ["2959", "23:59"],
  ["000011", "00:00"],
])("typing %s over 19:30 gives %s", (digits, expected) => {
  let time = "19:30";
  let caret = 0;
  for (const digit of digits) {
    [time, caret] = typeDigit(time, caret, digit);
  }
  expect(time).toBe(expected);
});
