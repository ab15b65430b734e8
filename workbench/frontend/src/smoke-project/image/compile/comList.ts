import { vumoAddrToString } from "@/vumo/utils";
import {
  alarmNameOnUnit,
  type Connection,
  comListIoTypeToAction,
  type DamperModule,
  damperNameOnUnit,
  type FireCell,
  type FunctionTestSettings,
  getActionDirection,
  getConnectionBit,
  getDamperModules,
  getIoModules,
  type IoModule,
  isDamperDevice,
  isStorableFireCell,
  mapDaysToNumberSum,
  NO_ACTION,
  type Project,
  parseTimeOfDay,
} from "../../model";
import {
  DAP_FLAGS,
  END_OF_LIST,
  IO_RECORD_KINDS,
  IO_RECORD_TYPE,
  packFlags,
  RECORD_TYPE,
  STARTED_BY_INPUT,
  toWord,
} from "../layout";
import { encodeName } from "../text";
import { addressWord, check } from "./checks";

/** A record's words before its names. */
const FIELD_WORDS = 8;

/** Fields that are left out at the end (set points, logic mask, polarity) are 0. */
function record(type: number, fireCell: number, fields: number[], names: string[]): number[] {
  const padding = new Array<number>(FIELD_WORDS - 1 - fields.length).fill(0);
  return [toWord(type, fireCell), ...fields, ...padding, ...names.flatMap(encodeName)];
}

/** Hour, minute and weekdays. */
function scheduleFields(settings: FunctionTestSettings): number[] {
  if (settings.option === "modbus_input") {
    return [0, 0, STARTED_BY_INPUT];
  }
  check(settings.selectedDays.length > 0, "No weekdays selected");
  const time = parseTimeOfDay(settings.selectedTime);
  check(time, "Function test time should be HH:mm.");
  return [time.hour, time.minute, mapDaysToNumberSum(settings.selectedDays)];
}

function exerciseRecord(cell: FireCell): number[] {
  check(isStorableFireCell(cell.id), "Fire cell id out of range");
  return record(RECORD_TYPE.exercise, cell.id, scheduleFields(cell.functionTestSettings), [cell.name]);
}

function damperRecords(module: DamperModule): number[] {
  check(isDamperDevice(module.deviceType), "Only MOX/BIX are damper modules");
  check(module.associatedFirecells.length > 0, "Damper module needs fire cell");
  check(module.associatedFirecells.every(isStorableFireCell), "Fire cell id out of range");
  check(module.dampers.length <= 2, "Should be max 2 dampers.");

  const [first, second] = module.dampers;
  const flags = packFlags(DAP_FLAGS, {
    damper1: first?.enabled,
    damper2: second?.enabled,
    alarm: module.alarm.enabled,
  });
  const fields = [flags, addressWord(module.address)];
  const names = [
    alarmNameOnUnit(module.alarm.name),
    damperNameOnUnit(first?.name ?? "", 0),
    second ? damperNameOnUnit(second.name, 1) : "",
  ];
  return module.associatedFirecells.flatMap((cell) => record(RECORD_TYPE.damperAlarmPoint, cell, fields, names));
}

function linkRecords(module: IoModule, connection: Connection, knownCells: Set<number>): number[] {
  const { action, associatedFirecellIds: cells } = connection;
  const subject = `IO module ${vumoAddrToString(module.address)}, ${connection.type} #${connection.position}`;
  const kind = IO_RECORD_KINDS.find((candidate) => comListIoTypeToAction[candidate] === action);
  const location = getConnectionBit(connection, getActionDirection(action));
  check(kind && location, `${subject} unsupported action ${action}`);
  check(cells.length > 0, `${subject} have no firecells`);

  return cells.flatMap((cell) => {
    check(isStorableFireCell(cell), `${subject} firecell ${cell} is out of range`);
    check(knownCells.has(cell), `${subject} firecell ${cell} does not exist`);
    const fields = [0, addressWord(module.address), location.parameter, 1 << location.bit];
    return record(IO_RECORD_TYPE[kind], cell, fields, [connection.name]);
  });
}

/** The function tests, then the damper modules, then the I/O connections, the latter two once for each fire cell. */
export function compileComList({ fireCells, modules }: Project): number[] {
  const knownCells = new Set(fireCells.map((cell) => cell.id));
  const moduleLinks = (module: IoModule) =>
    module.connections
      .filter((connection) => connection.action !== NO_ACTION)
      .flatMap((connection) => linkRecords(module, connection, knownCells));
  return [
    ...fireCells.flatMap(exerciseRecord),
    ...getDamperModules(modules).flatMap(damperRecords),
    ...getIoModules(modules).flatMap(moduleLinks),
    END_OF_LIST,
  ];
}
