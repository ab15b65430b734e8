import { range } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { type ConnectionType, DO4_OFF, type FunctionTestSettings, type Project } from "./schema";

const oneTo = (last: number): readonly number[] => range(last).map((index) => index + 1);

export const GROUPS: readonly number[] = [0, 61, 62, 63];
export const STATIONS = oneTo(59);
export const ALL_ADDRESSES: readonly VumoAddr[] = GROUPS.flatMap((group) =>
  STATIONS.map((station) => ({ group, station })),
);
export const MAX_MODULES = ALL_ADDRESSES.length;
export const SCANNED_STATIONS = oneTo(63);
export const VALID_FIRECELLS = oneTo(99);

/** The window width in pixels below which the views use their narrow layout. */
export const SCREEN_BREAKPOINT = 1024;

/** What the central unit's display can show. */
export const ASCII_REGEX = /^[ -~ÅÄÖåäö]+$/;
export const WATCHDOG_REGEX = /^(0|[1-5]\d|60)$/;

/** The seconds that a typed watchdog stands for, as it is typed: none when the text is no number. */
export function watchdogFromText(text: string): number | undefined {
  const seconds = Number(text.trim() || Number.NaN);
  return Number.isNaN(seconds) ? undefined : seconds;
}

/**
 * 0 turns the watchdog off; otherwise the central unit takes 10 to 60 whole seconds. The field, validation and the
 * image's compiler all go by this, so that what the field calls wrong is never written as some other number.
 */
export function isValidWatchdog(seconds: number): boolean {
  return WATCHDOG_REGEX.test(String(seconds));
}
export const PIN_REGEX = /^\d{4}$/;

export const CONNECTION_TYPES: readonly ConnectionType[] = ["selectable", "input", "output", "relay"];

export const DEFAULT_WATCHDOG_TIMEOUT = 30;
export const DEFAULT_INTERVAL = 5;

export const DEFAULT_FUNCTION_TEST_OPTIONS = {
  option: "weekly_schedule",
  selectedDays: ["monday", "wednesday", "friday", "sunday"],
  selectedTime: "12:00",
} satisfies FunctionTestSettings;

/** What a blank project and a bus scan start from. `pin` is the product setting `defaultPin`. */
export function defaultProject(pin: string): Project {
  return {
    modules: [],
    fireCells: [],
    settings: {
      projectName: "",
      watchdogTimeout: DEFAULT_WATCHDOG_TIMEOUT,
      pin,
      language: "Swedish",
      do4: DO4_OFF,
      interval: DEFAULT_INTERVAL,
    },
  };
}
