import { toHex, walkTree } from "@/common/utils";
import type {
  ComlistStructure,
  ConfigHeader,
  DamperAlarmPointRecord,
  ExerciseRecord,
  ExtraParameters,
  LogicFlag,
  LogicTree,
} from "@/smoke-project/image";
import { WEEKDAYS } from "@/smoke-project/model";
import type { VumoAddr } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";

/** The cells of a table row by their column's heading. The headings are for developers, and are not translated. */
export type Row<Column extends string = string> = { [Heading in Column]?: string | number | undefined };

function optionalHex(value: number | undefined): string | undefined {
  return value === undefined ? undefined : toHex(value);
}

function place(address: VumoAddr, parameter: number): string {
  return `${vumoAddrToString(address)} ${toHex(parameter)}`;
}

export function headerRow(header: ConfigHeader): Row {
  return {
    magicId: toHex(header.magicId),
    version: toHex(header.version),
    totalSize: toHex(header.totalSize),
    comlistOffset: toHex(header.comlistOffset),
    logicOffset: toHex(header.logicOffset),
    pinCode: toHex(header.pinCode),
    configChecksum: toHex(header.configChecksum),
    projectName: header.projectName,
  };
}

export function settingsRow(settings: ExtraParameters): Row {
  return {
    Watchdog: `${settings.watchdog} s`,
    "DO4 (driftcfg)": toHex(settings.do4CfgParam),
    Langauge: `${settings.language} (${toHex(settings.languageId)})`,
    "Excercise interval": `${settings.excerciseInterval} s`,
    "Comlist Max Station": optionalHex(settings.comlistMaxStation),
  };
}

export const RECORD_COLUMNS = [
  "id",
  "type",
  "fireCell",
  "time",
  "days",
  "param",
  "DAP-bits",
  "bitmask",
  "polarity",
  "dest",
  "damper1",
  "damper2",
  "alarm",
] as const;
type RecordRow = Row<(typeof RECORD_COLUMNS)[number]>;

const DAP_LABELS = { damper1: "D1 ", damper2: "D2 ", alarm: "AL ", regulating1: "R1 ", regulating2: "R2 " };

function exerciseCells({ name, hour, min, weekdays }: ExerciseRecord): RecordRow {
  return {
    id: name,
    time: [hour, min].map((part) => String(part).padStart(2, "0")).join(":"),
    days: WEEKDAYS.map((day) => (weekdays[day] ? day.charAt(0).toUpperCase() : "-")).join(""),
  };
}

function damperCells(record: DamperAlarmPointRecord): RecordRow {
  const flags = Object.keys(DAP_LABELS) as (keyof typeof DAP_LABELS)[];
  return {
    "DAP-bits": flags.map((flag) => (record.dapStruct[flag] ? DAP_LABELS[flag] : "")).join(""),
    bitmask: toHex(record.logicBitmask),
    damper1: record.damper1Id,
    damper2: record.damper2Id,
    alarm: record.alarmId,
  };
}

export function recordRow(record: ComlistStructure): RecordRow {
  if (record.type === "move_ram") {
    return {
      id: record.id,
      type: record.type,
      param: place(record.srcVumoAddr, record.srcPar),
      bitmask: toHex(record.srcMask),
      dest: `${place(record.destVumoAddr, record.destPar)} Mask: ${toHex(record.destMask)}`,
    };
  }
  const common = { type: record.type, fireCell: record.fireCell };
  if (record.type === "exercise") {
    return { ...common, ...exerciseCells(record) };
  }
  if (record.type === "damper_alarm_point") {
    return { ...common, ...damperCells(record) };
  }
  return {
    ...common,
    id: record.id,
    param: place(record.vumoAddr, record.parameter),
    bitmask: toHex(record.bitmask),
    polarity: toHex(record.polarity),
  };
}

export const LOGIC_COLUMNS = [
  "Tree",
  "Position",
  "Type",
  "Invert",
  "UseFailState",
  "CallDAP",
  "CompleteBooleanEvaluation",
  "TriggerOn",
  "InvertChildren",
  "CacheIndex",
  "CacheMask",
  "FailState",
  "VumoAddr",
  "Parameter",
  "ErrorParameter",
  "ErrorMask",
  "Raw",
] as const;
type LogicRow = Row<(typeof LOGIC_COLUMNS)[number]>;

function logicRow(node: LogicTree, depth: number): LogicRow {
  const flag = (name: LogicFlag) => node.flags?.[name]?.toString();
  return {
    Tree: "#".repeat(depth),
    Position: toHex(node.position),
    Type: `${node.type} (${node.size})`,
    Invert: flag("invert"),
    UseFailState: flag("useFailState"),
    CallDAP: flag("callDAP"),
    CompleteBooleanEvaluation: flag("completeBooleanEvaluation"),
    TriggerOn: flag("triggerOn"),
    InvertChildren: flag("invertChildren"),
    CacheIndex: node.cacheIndex,
    CacheMask: optionalHex(node.cacheMask),
    FailState: optionalHex(node.failState),
    VumoAddr: node.vumoAddr && vumoAddrToString(node.vumoAddr),
    Parameter: optionalHex(node.parameter),
    ErrorParameter: optionalHex(node.errorParameter),
    ErrorMask: optionalHex(node.errorMask),
    Raw: node.rawParameters.map((word) => toHex(word)).join(" "),
  };
}

export function logicRows(trees: LogicTree[]): LogicRow[] {
  return trees.flatMap((tree) => Array.from(walkTree(tree), ([node, ancestors]) => logicRow(node, ancestors.length)));
}
