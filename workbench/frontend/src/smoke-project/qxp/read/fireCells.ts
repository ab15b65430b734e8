import {
  DEFAULT_FUNCTION_TEST_OPTIONS,
  defaultFireCellName,
  type FireCell,
  type FunctionTestSettings,
  isWeekdayMask,
  mapNumberSumToDays,
} from "../../model";
import type { ReplacedSchedules } from "../../notes";
import { DECIMAL_MINUTE } from "../format";
import { attribute, findComponents, parseInteger } from "../xml";

const MINUTES_PER_HOUR = 60;

export type FireCellElement = { cell: FireCell; element: Element };

const naturalNumber = (text: string) => (/^\d+$/.test(text) ? parseInteger(text) : undefined);

/** Where a cell's number may be found, best first: the editor's own number, the workbench's, the end of the name. */
const NUMBER_SOURCES: ((element: Element) => number | undefined)[] = [
  (element) => naturalNumber(attribute(element, "FireCellID")) || undefined,
  (element) => naturalNumber(attribute(element, "ID")),
  (element) => naturalNumber(attribute(element, "Name").split(/\D/).pop() ?? ""),
];

/** From the first source that gives every cell a number of its own. */
function storedNumbers(elements: Element[]): (number | undefined)[] | undefined {
  return NUMBER_SOURCES.map((source) => elements.map(source)).find(
    (numbers) => !numbers.includes(undefined) && new Set(numbers).size === numbers.length,
  );
}

/** The time of day that a fraction of a day gives; the format leaves out 12:00. Nothing when the text is no time. */
function readTime(text: string): string | undefined {
  if (text.trim() === "") {
    return DEFAULT_FUNCTION_TEST_OPTIONS.selectedTime;
  }
  const fraction = Number(text);
  if (!(fraction >= 0 && fraction <= 1)) {
    return undefined;
  }
  const minutes = Math.round(fraction / DECIMAL_MINUTE);
  const parts = [Math.floor(minutes / MINUTES_PER_HOUR), minutes % MINUTES_PER_HOUR];
  return parts.map((part) => String(part).padStart(2, "0")).join(":");
}

function readFunctionTest(element: Element, id: number, replaced: ReplacedSchedules): FunctionTestSettings {
  if (attribute(element, "DamperFunctionTest.Input") === "Yes") {
    return { option: "modbus_input" };
  }
  const weekdays = parseInteger(attribute(element, "DamperFunctionTest.Weekdays") || "0");
  if (weekdays === 0) {
    replaced.local.push(id);
    return DEFAULT_FUNCTION_TEST_OPTIONS;
  }
  // Bits beyond Sunday (129, or -1) are no days that could be kept, and a sum without a day bit would never run.
  // A time that is no time of day leaves the days at no known hour.
  const selectedTime = readTime(attribute(element, "DamperFunctionTest.Time"));
  if (weekdays === undefined || !isWeekdayMask(weekdays) || selectedTime === undefined) {
    replaced.invalid.push(id);
    return DEFAULT_FUNCTION_TEST_OPTIONS;
  }
  return { option: "weekly_schedule", selectedDays: mapNumberSumToDays(weekdays), selectedTime };
}

export function readFireCells(centralUnit: Element, replaced: ReplacedSchedules): FireCellElement[] {
  const elements = findComponents(centralUnit, "FireCell");
  const numbers = storedNumbers(elements);
  return elements.map((element, index) => {
    const id = numbers?.[index] ?? index + 1;
    const name = attribute(element, "Name") || defaultFireCellName(id);
    return { element, cell: { id, name, functionTestSettings: readFunctionTest(element, id, replaced) } };
  });
}
