/** A moment on a module's own clock, which knows no time zone and allows 31 days in every month. */
export type DateTime = { year: number; month: number; day: number; hour: number; minute: number; second: number };

const FIRST_YEAR = 2000;
const LAST_YEAR = 2100;

/** Reads a date word and a time word, both in the FAT layout; nothing when a field is out of its range. */
export function toDateTime(date: number, time: number): DateTime | undefined {
  const year = FIRST_YEAR + (date >> 9);
  const month = (date >> 5) & 0x0f;
  const day = date & 0x1f;
  const hour = time >> 11;
  const minute = (time >> 5) & 0x3f;
  const second = 2 * (time & 0x1f);
  const isDate = year <= LAST_YEAR && month >= 1 && month <= 12 && day >= 1;
  const isTime = hour < 24 && minute < 60 && second < 60;
  return isDate && isTime ? { year, month, day, hour, minute, second } : undefined;
}

function joined(separator: string, ...fields: number[]): string {
  return fields.map((field) => String(field).padStart(2, "0")).join(separator);
}

export function formatDate({ year, month, day }: DateTime): string {
  return joined("-", year, month, day);
}

export function formatTime({ hour, minute, second }: DateTime): string {
  return joined(":", hour, minute, second);
}

export function formatDateTime(dateTime: DateTime | undefined): string {
  return dateTime ? `${formatDate(dateTime)} ${formatTime(dateTime)}` : "?";
}

/** Two unknown moments count as the same day. */
export function isSameDay(a: DateTime | undefined, b: DateTime | undefined): boolean {
  return a?.day === b?.day && a?.month === b?.month && a?.year === b?.year;
}

function toSeconds({ year, month, day, hour, minute, second }: DateTime): number {
  return Date.UTC(year, month - 1, day, hour, minute, second) / 1000;
}

export function secondsBetween(a: DateTime, b: DateTime): number {
  return Math.abs(toSeconds(a) - toSeconds(b));
}
