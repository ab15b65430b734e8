import {
  DEFAULT_FUNCTION_TEST_OPTIONS,
  type FireCell,
  type FunctionTestSettings,
  mapNumberSumToDays,
  parseTimeOfDay,
} from "../../model";
import { type Note, ReplacedSchedules } from "../../notes";
import type { ComlistStructure, ExerciseRecord } from "../decode/config";
import { STARTED_BY_INPUT } from "../layout";

function convertSchedule(
  { fireCell, weekdaysBitmap, hour, min }: ExerciseRecord,
  replaced: ReplacedSchedules,
): FunctionTestSettings {
  if (weekdaysBitmap === STARTED_BY_INPUT) {
    return { option: "modbus_input" };
  }
  if (weekdaysBitmap === 0) {
    replaced.local.push(fireCell);
    return DEFAULT_FUNCTION_TEST_OPTIONS;
  }
  const selectedTime = `${hour}:${String(min).padStart(2, "0")}`;
  if (weekdaysBitmap & STARTED_BY_INPUT || !parseTimeOfDay(selectedTime)) {
    replaced.invalid.push(fireCell);
    return DEFAULT_FUNCTION_TEST_OPTIONS;
  }
  return { option: "weekly_schedule", selectedDays: mapNumberSumToDays(weekdaysBitmap), selectedTime };
}

/** A fire cell exists in an image through its exercise record. */
export function convertFireCells(records: readonly ComlistStructure[], note: Note): FireCell[] {
  const replaced = new ReplacedSchedules();
  const cells = records
    .filter((record) => record.type === "exercise")
    .map((record) => ({
      id: record.fireCell,
      name: record.name,
      functionTestSettings: convertSchedule(record, replaced),
    }));
  replaced.report(note);
  return cells;
}
