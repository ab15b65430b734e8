// @vitest-environment jsdom
import "@/i18n";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, test } from "vitest";
import { range } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { FirecellPicker, formatRanges, parseRanges, VumoAddrPicker } from "..";

afterEach(cleanup);

const fields = () => screen.getAllByRole<HTMLInputElement>("textbox") as [HTMLInputElement, HTMLInputElement];
const number = (label: string) => screen.getByText<HTMLButtonElement>(label);
const reported = () => JSON.parse(screen.getByRole("status").textContent);

function type(field: HTMLInputElement, value: string) {
  act(() => field.focus());
  fireEvent.change(field, { target: { value } });
}

test.each([
  ["1-3, 5,7 8", "1-3, 5, 7, 8"],
  ["0-4", "1-4"],
  ["95-120", "95-99"],
  ["98-99999999999999999999", "98, 99"],
  ["5-3", "5"],
  ["9; 5 – 7 and 6−7", "5-7, 9"],
  ["none", ""],
])("the ranges %s are %s", (text, expected) => {
  const options = range(99).map((index) => index + 1);
  expect(formatRanges(parseRanges(text, options))).toBe(expected);
});

function Firecells() {
  const [value, setValue] = useState([11, 20]);
  return (
    <>
      <FirecellPicker value={value} onSelect={setValue} />
      <output>{JSON.stringify(value)}</output>
      <input type="button" value="Undo" onClick={() => setValue([42])} />
    </>
  );
}

describe("the fire cell picker", () => {
  test("reports while typing, and keeps the text until Enter or a change from elsewhere", () => {
    render(<Firecells />);
    const [field] = fields();
    type(field, "3,2,1,");
    expect([reported(), field.value]).toEqual([[1, 2, 3], "3,2,1,"]);
    fireEvent.keyDown(field, { key: "Enter" });
    expect(field.value).toBe("1-3");
    type(field, "7 ");
    fireEvent.click(screen.getByText("Undo"));
    expect(field.value).toBe("42");
  });

  test.each([
    ["10", "13", [10, 11, 12, 13, 20]],
    ["13", "10", [10, 11, 12, 13, 20]],
    ["11", "14", [20]],
  ])("dragging from %s to %s", (from, to, expected) => {
    render(<Firecells />);
    act(() => fields()[0].focus());
    fireEvent.mouseDown(number(from));
    // On a busy computer the release comes before the move has been drawn.
    act(() => {
      fireEvent.mouseEnter(number(to));
      expect(reported()).toEqual([11, 20]);
      fireEvent.mouseUp(document.body);
    });
    expect(reported()).toEqual(expected);
  });
});

const taken = [
  { group: 62, station: 0 },
  { group: 61, station: 5 },
];

function Address() {
  const [value, setValue] = useState<Partial<VumoAddr>>({ group: 0, station: 1 });
  return (
    <>
      <VumoAddrPicker value={value} onChange={setValue} disabledAddresses={taken} useOnlyDamperModuleAddresses />
      <output>{JSON.stringify(value)}</output>
    </>
  );
}

describe("the address picker", () => {
  test("leads from group to station, and the moving focus undoes neither choice", () => {
    render(<Address />);
    const [group, station] = fields();
    type(group, "63");
    expect(number("62").disabled).toBe(true);
    fireEvent.click(number("61"));
    expect(document.activeElement).toBe(station);
    expect(number("05").disabled).toBe(true);
    fireEvent.click(number("07"));
    expect(document.activeElement).toBe(document.body);
    expect(reported()).toEqual({ group: 61, station: 7 });
  });

  test.each([
    ["7", 7, "07", "false"],
    ["60", undefined, "60", "true"],
    // Only a whole number is a station, as the text shows it; no part of one is taken for it.
    ["1.5", undefined, "1.5", "true"],
    ["5x", undefined, "5x", "true"],
    [" 7 ", 7, "07", "false"],
  ])("typing %s and leaving", (text, expected, shown, invalid) => {
    render(<Address />);
    const [, station] = fields();
    type(station, text);
    act(() => station.blur());
    expect([reported().station, station.value, station.getAttribute("aria-invalid")]).toEqual([
      expected,
      shown,
      invalid,
    ]);
  });
});
