import { KorvenLanguageSchema } from "@/vumo/schemas";
import {
  DEFAULT_INTERVAL,
  DEFAULT_WATCHDOG_TIMEOUT,
  Do4Schema,
  ParameterValueSchema,
  PIN_REGEX,
  type ProjectSettings,
} from "../../model";
import { DO4_ATTRIBUTES } from "../format";
import { attribute } from "../xml";
import type { Report } from "./report";

// The editor leaves out an attribute that has its default value. These two are part of the format, whatever a new
// project starts with.
const OMITTED_NAME = "Haze Edit";
const OMITTED_PIN = "7392";

function readSeconds(text: string, whenOmitted: number, error: string, report: Report): number {
  const seconds = ParameterValueSchema.safeParse(text.trim() === "" ? whenOmitted : Number(text));
  if (!seconds.success) {
    throw report.failure(error);
  }
  return seconds.data;
}

export function readSettings(smokeControl: Element, centralUnit: Element, report: Report): ProjectSettings {
  const watchdog = attribute(centralUnit, "Watchdog") || attribute(smokeControl, "Watchdog");
  const watchdogTimeout = readSeconds(watchdog, DEFAULT_WATCHDOG_TIMEOUT, "watchdog", report);
  const interval = readSeconds(attribute(smokeControl, "Interval"), DEFAULT_INTERVAL, "interval", report);

  const pin = attribute(centralUnit, "PinCode") || OMITTED_PIN;
  if (!PIN_REGEX.test(pin)) {
    throw report.failure("pin");
  }
  const languageName = centralUnit.getAttribute("Language") ?? "English";
  const language = KorvenLanguageSchema.safeParse(languageName);
  if (!language.success) {
    throw report.failure("language", { language: languageName || "(none)" });
  }
  const do4 = Object.entries(DO4_ATTRIBUTES).map(([state, name]) => [state, attribute(centralUnit, name) === "True"]);
  return {
    projectName: attribute(smokeControl, "Name") || OMITTED_NAME,
    watchdogTimeout,
    pin,
    language: language.data,
    do4: Do4Schema.parse(Object.fromEntries(do4)),
    interval,
  };
}
