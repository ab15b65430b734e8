import type { TFunction } from "i18next";
import { toHex } from "@/common/utils";
import {
  type DataPoint,
  type DataPointKey,
  formatDataPointValue,
  getDataPointDisplayName,
  getDataPointParamMask,
  getDataPointsInParam,
  getDataPointUnsafe,
  isDataPointKey,
  paramValueToDataPointValue,
  paramValueToEnumValue,
} from "@/data-points";
import type { VumoDevice } from "@/vumo/VumoDevices";
import type { DateTime } from "./dateTime";
import { type EntryFields, type LogEntry, logResourceTypes } from "./layout";

const FIRST_EVENT_CODE = 0x8000;
const eventTypes = ["startup", "lowpower", "watchdog", "watchdogclear"] as const;

const UNKNOWN_KIND_TEXTS = {
  unknownParameter: "log_viewer.unknown_parameter",
  unknownEvent: "log_viewer.event.unknown",
  unknownResource: "log_viewer.unknown_resource",
  notRead: "log_viewer.not_read",
};

/** What the filter shows and hides by. */
export type RowKind = DataPointKey | (typeof eventTypes)[number] | keyof typeof UNKNOWN_KIND_TEXTS;

type Meaning = {
  kind: RowKind;
  description: string;
  /** The old and the new value as they are shown; events have none. */
  change?: { from: string; to: string };
};

export type InterpretedLogEntry = Meaning & { key: string; dateTime: DateTime | undefined };

export function kindName(kind: RowKind, t: TFunction): string {
  if (isDataPointKey(kind)) {
    return getDataPointDisplayName(kind, t);
  }
  return t(kind in UNKNOWN_KIND_TEXTS ? UNKNOWN_KIND_TEXTS[kind as "unknownEvent"] : `log_viewer.event.${kind}`);
}

function interpretEvent({ paramNr, newValue, oldValue }: EntryFields, t: TFunction): Meaning {
  const event = paramNr === newValue && paramNr === oldValue ? eventTypes[paramNr - FIRST_EVENT_CODE] : undefined;
  if (event) {
    return { kind: event, description: kindName(event, t) };
  }
  const words = [paramNr, newValue, oldValue].map((word) => toHex(word)).join(" ");
  return { kind: "unknownEvent", description: `${kindName("unknownEvent", t)}: ${words}` };
}

/** How a parameter's word shows as the data point's value; nothing for the types that a log does not name. */
function valueFormatter(key: DataPointKey, dataPoint: DataPoint, paramNr: number, device: VumoDevice, t: TFunction) {
  switch (dataPoint.type) {
    case "enum":
      return (word: number) => paramValueToEnumValue(word, key, device, t) ?? "?";
    case "unsigned":
    case "signed":
    case "bool":
      return (word: number) => {
        const value = paramValueToDataPointValue(paramNr, word, dataPoint);
        return value === undefined ? "?" : formatDataPointValue(key, dataPoint, value, t);
      };
    default:
      return undefined;
  }
}

function interpretChange({ paramNr, oldValue, newValue }: EntryFields, device: VumoDevice, t: TFunction): Meaning[] {
  const named = getDataPointsInParam(paramNr, device).flatMap((key): Meaning[] => {
    const dataPoint = getDataPointUnsafe(device, key);
    const format = valueFormatter(key, dataPoint, paramNr, device, t);
    if (!format || ((oldValue ^ newValue) & getDataPointParamMask(paramNr, dataPoint)) === 0) {
      return [];
    }
    return [{ kind: key, description: kindName(key, t), change: { from: format(oldValue), to: format(newValue) } }];
  });
  if (named.length > 0) {
    return named;
  }
  const change = { from: toHex(oldValue, ""), to: toHex(newValue, "") };
  return [{ kind: "unknownParameter", description: `${kindName("unknownParameter", t)} ${paramNr}`, change }];
}

/** An entry that has not been read, or whose read failed, says so: it is not known to be of any kind. */
function interpretFields({ fields, failure }: LogEntry, device: VumoDevice, t: TFunction): Meaning[] {
  if (!fields) {
    return [{ kind: "notRead", description: t(failure ? "log_viewer.read_failed" : "log_viewer.being_read") }];
  }
  const resource = logResourceTypes[fields.resource];
  if (!resource) {
    return [{ kind: "unknownResource", description: `${kindName("unknownResource", t)} ${fields.resource}` }];
  }
  return resource === "platform" ? [interpretEvent(fields, t)] : interpretChange(fields, device, t);
}

export type InterpretationCache = WeakMap<LogEntry, InterpretedLogEntry[]>;

/**
 * The rows of the table; an entry gives one for each data point that it changed. With a cache, which suits one device
 * and one language, an entry is interpreted once and keeps its row objects.
 */
export function interpretLog(
  entries: readonly LogEntry[],
  device: VumoDevice,
  t: TFunction,
  cache: InterpretationCache = new WeakMap(),
): InterpretedLogEntry[] {
  return entries.flatMap((entry) => {
    const rows =
      cache.get(entry) ??
      interpretFields(entry, device, t).map((meaning, index) => ({
        ...meaning,
        key: `${entry.id}-${index}`,
        dateTime: entry.fields?.dateTime,
      }));
    cache.set(entry, rows);
    return rows;
  });
}
