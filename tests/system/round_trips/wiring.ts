// What a configuration image makes the central unit do, whichever program compiled it. The two compilers lay their
// images out differently, and only the workbench's keeps names, so neither layout nor names nor order count.

import { parseCfg } from "@/smoke-project/cfg";
import { type ComlistStructure, type ExerciseRecord, type ParameterList, parseConfig } from "@/smoke-project/image";

export type Wiring = {
  /** The watchdog, the outputs of the fourth digital output, the language and the test interval, as stored. */
  settings: number[];
  pin: number;
  dampers: string[];
  /** The function tests of the fire cells that a damper or an I/O link uses. */
  schedules: string[];
  links: string[];
};

const NAMES = new Set(["id", "name", "alarmId", "damper1Id", "damper2Id"]);

function withoutNames(record: ComlistStructure): string {
  return JSON.stringify(record, (key, value) => (NAMES.has(key) ? undefined : value));
}

/**
 * The unit reads a test's time only for a weekly schedule. The editor writes the cell's time in every mode, and the
 * workbench writes 0 for a test that an input starts, where its project file keeps no time.
 */
function withoutUnusedTime(record: ExerciseRecord): ExerciseRecord {
  const isWeekly = Object.values(record.weekdays).some((day) => day);
  return isWeekly ? record : { ...record, hour: 0, min: 0 };
}

export function wiringOf(image: ParameterList): Wiring {
  const { header, extraParameters, comlistStructures: records } = parseConfig(image);
  const { watchdogParam, do4CfgParam, languageId, excerciseInterval } = extraParameters;
  const dampers = records.filter((record) => record.type === "damper_alarm_point");
  const links = records.filter((record) => record.type !== "damper_alarm_point" && record.type !== "exercise");
  const usedCells = new Set(
    [...dampers, ...links].flatMap((record) => ("fireCell" in record ? [record.fireCell] : [])),
  );
  const schedules = records.flatMap((record) =>
    record.type === "exercise" && usedCells.has(record.fireCell) ? [withoutUnusedTime(record)] : [],
  );
  const texts = (list: ComlistStructure[]) => list.map(withoutNames).sort();
  return {
    settings: [watchdogParam, do4CfgParam, languageId, excerciseInterval],
    pin: header.pinCode,
    dampers: texts(dampers),
    schedules: texts(schedules),
    links: texts(links),
  };
}

/** The wiring of an image in a parameter script. */
export function wiringOfScript(text: string): Wiring {
  return wiringOf(parseCfg(text));
}
