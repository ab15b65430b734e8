import type { KorvenLanguage, VumoAddr } from "@/vumo/types";
import type { ComlistIoType, Do4, Weekday } from "../../model";
import type { DAP_FLAGS, MAGIC } from "../layout";
import type { LogicTree } from "./logic";

/** "simple" is what a central unit holds until it is given a project. */
export type ConfigType = keyof typeof MAGIC;

export type ConfigHeader = {
  magicId: number;
  /** Absent for a magic number that is not known. */
  configType?: ConfigType;
  version: number;
  totalSize: number;
  comlistOffset: number;
  logicOffset: number;
  pinCode: number;
  /** High word first. Read, but not verified. */
  configChecksum: [number, number];
  projectName: string;
};

export type ExtraParameters = {
  watchdogParam: number;
  watchdog: number;
  do4CfgParam: number;
  do4Cfg: Do4;
  languageId: number;
  language: KorvenLanguage;
  excerciseInterval: number;
  /** The highest address word that a simple configuration serves. */
  comlistMaxStation?: number;
};

/** A fire cell and its function test. */
export type ExerciseRecord = {
  type: "exercise";
  fireCell: number;
  hour: number;
  min: number;
  weekdaysBitmap: number;
  weekdays: Record<Weekday, boolean>;
  name: string;
};

/** Ties bits of an I/O module to a fire cell. */
export type IoLinkRecord = {
  type: ComlistIoType;
  fireCell: number;
  vumoAddrParam: number;
  vumoAddr: VumoAddr;
  parameter: number;
  bitmask: number;
  /** The bits that are inverted. */
  polarity: number;
  id: string;
};

export type MoveRamRecord = {
  type: "move_ram";
  srcVumoAddrParam: number;
  srcVumoAddr: VumoAddr;
  srcPar: number;
  srcMask: number;
  destVumoAddrParam: number;
  destVumoAddr: VumoAddr;
  destPar: number;
  destMask: number;
  id: string;
};

/** A damper module in one fire cell. */
export type DamperAlarmPointRecord = {
  type: "damper_alarm_point";
  fireCell: number;
  dapBitmask: number;
  dapStruct: Record<keyof typeof DAP_FLAGS, boolean>;
  vumoAddrParam: number;
  vumoAddr: VumoAddr;
  setpoint1: number;
  setpoint2: number;
  setpointUnit1: number;
  setpointUnit2: number;
  logicBitmask: number;
  alarmId: string;
  damper1Id: string;
  damper2Id: string;
};

export type ComlistStructure = ExerciseRecord | IoLinkRecord | MoveRamRecord | DamperAlarmPointRecord;

/** Everything that a configuration image holds, also what a project cannot express. */
export type KorvenSmokeConfig = {
  header: ConfigHeader;
  extraParameters: ExtraParameters;
  comlistStructures: ComlistStructure[];
  logicTrees: LogicTree[];
  /** By address text ("00:01"), in the order of the image. Only the workbench's images have these lists. */
  moduleTypes?: Map<string, string>;
  moduleDescriptions?: Map<string, string>;
};
