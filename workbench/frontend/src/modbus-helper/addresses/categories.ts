import { range } from "@/common/utils";
import { type DataPointKey, getDataPoint } from "@/data-points";
import { qx2Modules, type VumoDevice } from "@/vumo/VumoDevices";
import { type FireCellKey, isFireCellKey } from "./fireCells";

export const centralUnits = ["VR2", "KV3"] as const;
export type CentralUnit = (typeof centralUnits)[number];

export const availableDevices = ["VR2", ...qx2Modules, "LG1", "N27", "N45", "T03"] as const satisfies VumoDevice[];
export type ModbusDevice = (typeof availableDevices)[number];

export type ValueKey = DataPointKey | FireCellKey;

/** The pattern with each number from `first` to `last` in place of its "#". */
function numbered(pattern: string, first: number, last: number): DataPointKey[] {
  return range(last - first + 1).map((index) => pattern.replace("#", String(first + index)) as DataPointKey);
}

/** The values that an integrator has use for, with categories and keys in the order in which they are shown. */
export const dataPointCategories = {
  statusBits: [
    "statusFlagStandBy",
    "statusFlagFire",
    "statusFlagSmokeDetectorPreviousCableBreak",
    "statusFlagDamper1Error",
    "statusFlagFunctionTest",
    "statusFlagDamper2Error",
    "statusFlagDamperErrorSum",
    "statusFlagOverTemperature",
    "statusFlagDamper1Closed",
    "statusFlagDamper1Open",
    "statusFlagDamper2Closed",
    "statusFlagDamper2Open",
    "statusFlagSmokeDetectorStandBy",
    "statusFlagSmokeDetected",
    "statusFlagSmokeDetectorService",
    "statusFlagSmokeDetectorCableBreak",
    "statusFlagTimerActive",
    "statusFlagButtonActivated",
  ],
  commandBits: [
    "commandForceOpenDamper",
    "commandExternalFire",
    "commandResetSmokeDetector",
    "commandCloseDamper",
    "commandRunFunctionTest",
    "commandSetRelay",
  ],
  runningValues: [
    "currentTemperature",
    "currentPressure",
    "currentSmokeDetectorValue",
    "functionTestTimeRemaining",
    "analogInput",
    "analogInput1",
    "analogInput2",
    "timerTimeRemaining",
    "buttonActivated",
    "pressureSetpoint",
    "integrationTime",
    "pBand",
  ],
  analogOutputs: ["analogOutputDamper1", "analogOutputDamper2", "analogOutput1", "analogOutput2"],
  fireCellCommands: ["fireCellCloseDampers", "fireCellSetFire", "fireCellRunFunctionTest"],
  fireCellStatus: ["fireCellFireStatus", "fireCellFunctionTestStatus", "fireCellSumAlarm"],
  vr2IO: [
    "digitalInputExternalFire",
    "digitalInputResetExternalFire",
    "digitalInputCloseDampers",
    "digitalInputFunctionTest",
    "digitalOutputSumAlarm",
    "digitalOutputFireAlarm",
    "digitalOutputCustom",
    "digitalOutputSmokeDetectorServiceAlarm",
    "ledOk",
    "ledAlarm",
    "ledError",
  ],
  globalActions: [
    "commandCloseAllDampers",
    "commandFunctionTestAllDamper",
    "commandResetAllSmokeDetectors",
    "resetAllSmokeDetectorsFinished",
  ],
  serviceMode: ["isInServiceMode", "exitServiceMode"],
  busStatus: [
    "fireAlarmAmount",
    "silentAmount",
    "damperErrorAmount",
    "smokeDetectorServiceAlarmAmount",
    "functionTestAmount",
  ],
  digitalIO: numbered("digitalIo#", 1, 64),
  digitalInputs: numbered("digitalInput#", 1, 14),
  digitalOutputs: [
    ...numbered("digitalOutput#", 1, 7),
    ...numbered("digitalOutputRelay#", 1, 4),
    ...numbered("digitalOutput#Shorted", 1, 64),
  ],
  counters: [...numbered("digitalIo#Counter", 1, 4), ...numbered("digitalInput#Counter", 8, 14)],
} satisfies Record<string, ValueKey[]>;
export type Category = keyof typeof dataPointCategories;

const categories = Object.keys(dataPointCategories) as Category[];

/** A VR2 gives these commands itself, and would overwrite a Modbus master's. */
const vr2UnavailableDataPoints: ValueKey[] = ["commandCloseDamper", "commandForceOpenDamper", "commandExternalFire"];

function keysOf(category: Category): ValueKey[] {
  return dataPointCategories[category];
}

function isInTable(device: VumoDevice, key: ValueKey): boolean {
  return !isFireCellKey(key) && getDataPoint(device, key) !== undefined;
}

export function getDataPointCategory(key: ValueKey): Category | undefined {
  return categories.find((category) => keysOf(category).includes(key));
}

/** The categories that any of the devices has values in, in the order in which they are shown. */
export function getDataPointCategories(...devices: VumoDevice[]): Category[] {
  const ofFireCells: Category[] = devices.includes("VR2") ? ["fireCellCommands", "fireCellStatus"] : [];
  const ofTables = devices.flatMap((device) =>
    categories.filter((category) => keysOf(category).some((key) => isInTable(device, key))),
  );
  return [...new Set([...ofFireCells, ...ofTables])];
}

/** The category's values that can be reached in the device through the central unit. */
export function getValueKeys(category: Category, device: VumoDevice, centralUnit: CentralUnit): ValueKey[] {
  return keysOf(category)
    .filter((key) => isFireCellKey(key) || isInTable(device, key))
    .filter((key) => centralUnit !== "VR2" || !vr2UnavailableDataPoints.includes(key));
}
