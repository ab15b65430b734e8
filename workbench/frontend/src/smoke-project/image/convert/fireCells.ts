import {
  DEFAULT_FUNCTION_TEST_OPTIONS,
  type FireCell,
  type FunctionTestSettings,
  isStorableFireCell,
  isWeekdayMask,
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
  if (!isWeekdayMask(weekdaysBitmap) || !parseTimeOfDay(selectedTime)) {
    replaced.invalid.push(fireCell);
    return DEFAULT_FUNCTION_TEST_OPTIONS;
  }
  return { option: "weekly_schedule", selectedDays: mapNumberSumToDays(weekdaysBitmap), selectedTime };
}

/**
 * A fire cell exists in an image through its exercise record. A number that no cell may have (0), or that an earlier
 * record already gave, is passed over and noted: two cells of one number would be saved and opened as different cells.
 */
export function convertFireCells(records: readonly ComlistStructure[], note: Note): FireCell[] {
  const replaced = new ReplacedSchedules();
  const unstorable: number[] = [];
  const repeated: number[] = [];
  const kept = new Map<number, ExerciseRecord>();
  for (const record of records) {
    if (record.type !== "exercise") {
      continue;
    }
    if (!isStorableFireCell(record.fireCell)) {
      unstorable.push(record.fireCell);
    } else if (kept.has(record.fireCell)) {
      repeated.push(record.fireCell);
    } else {
      kept.set(record.fireCell, record);
    }
  }
  const cells = [...kept.values()].map((record) => ({
    id: record.fireCell,
    name: record.name,
    functionTestSettings: convertSchedule(record, replaced),
  }));
  replaced.report(note);
  if (unstorable.length > 0) {
    note("firecell_out_of_range", { firecells: unstorable.join(",") });
  }
  if (repeated.length > 0) {
    note("repeated_firecell", { firecells: [...new Set(repeated)].join(",") });
  }
  return cells;
}
