import { range } from "@/common/utils";
import { DEFAULT_FUNCTION_TEST_OPTIONS } from "./constants";
import { type FireCell, type Module, type Project, TimeOfDaySchema, WEEKDAYS, type Weekday } from "./schema";

/** The weekday mask: Monday is 1, Sunday 64. */
export function mapDaysToNumberSum(days: readonly Weekday[]): number {
  return days.reduce((mask, day) => mask | (1 << WEEKDAYS.indexOf(day)), 0);
}

/** Every day of the week, Monday 1 to Sunday 64. */
const WHOLE_WEEK = 0x7f;

/** A weekly test on at least one day, and on nothing but days. Any other sum is no schedule that can be kept. */
export function isWeekdayMask(mask: number): boolean {
  return Number.isInteger(mask) && mask > 0 && (mask & ~WHOLE_WEEK) === 0;
}

export function mapNumberSumToDays(mask: number): Weekday[] {
  return WEEKDAYS.filter((_, index) => mask & (1 << index));
}

export function parseTimeOfDay(time: string): { hour: number; minute: number } | undefined {
  if (!TimeOfDaySchema.safeParse(time).success) {
    return undefined;
  }
  const [hour, minute] = time.split(":");
  return { hour: Number(hour), minute: Number(minute) };
}

export function defaultFireCellName(id: number): string {
  return `Fire Cell ${id}`;
}

/** The central unit's records hold a fire cell's number in one byte, and 0 is none. */
const MAX_FIRE_CELL = 255;

export function isStorableFireCell(id: number): boolean {
  return Number.isInteger(id) && id >= 1 && id <= MAX_FIRE_CELL;
}

/** The fire cells that damper modules belong to, in the order first met: those that I/O connections may use. */
export function getUsedFireCellIds(modules: readonly Module[]): Set<number> {
  return new Set(modules.flatMap((module) => (module.type === "Damper" ? module.associatedFirecells : [])));
}

export function getUniqueFireCells({ modules, fireCells }: Project): FireCell[] {
  const used = getUsedFireCellIds(modules);
  return fireCells.filter((cell) => used.has(cell.id));
}

/** The same list if it has the goal cell; else extended by each missing cell from 1 up to the goal. */
export function ensureFireCell(fireCells: FireCell[], goalId: number): FireCell[] {
  const present = new Set(fireCells.map((cell) => cell.id));
  if (present.has(goalId)) {
    return fireCells;
  }
  const missing = range(goalId)
    .map((index) => index + 1)
    .filter((id) => !present.has(id))
    .map((id) => ({ id, name: defaultFireCellName(id), functionTestSettings: DEFAULT_FUNCTION_TEST_OPTIONS }));
  return [...fireCells, ...missing];
}
