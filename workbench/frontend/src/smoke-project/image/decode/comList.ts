import { toHex } from "@/common/utils";
import { type ComlistIoType, mapNumberSumToDays, WEEKDAYS } from "../../model";
import {
  DAP_FLAGS,
  END_OF_LIST,
  highByte,
  IO_RECORD_KINDS,
  IO_RECORD_TYPE,
  lowByte,
  RECORD_TYPE,
  unpackFlags,
  wordToAddress,
} from "../layout";
import type { ComlistStructure, DamperAlarmPointRecord, ExerciseRecord, IoLinkRecord, MoveRamRecord } from "./config";
import { Cursor, type Decoding } from "./cursor";

/** Between a record's first word and its names. */
const FIELDS = 7;

function* exercise(cursor: Cursor, fireCell: number): Decoding<ExerciseRecord> {
  const [hour, min, days] = yield* cursor.words(FIELDS);
  const selected = mapNumberSumToDays(days);
  return {
    type: "exercise",
    fireCell,
    hour: lowByte(hour),
    min: lowByte(min),
    weekdaysBitmap: lowByte(days),
    weekdays: Object.fromEntries(WEEKDAYS.map((day) => [day, selected.includes(day)])) as ExerciseRecord["weekdays"],
    name: yield* cursor.name(),
  };
}

function* ioLink(cursor: Cursor, fireCell: number, type: ComlistIoType): Decoding<IoLinkRecord> {
  const [, vumoAddrParam, parameter, bitmask, polarity] = yield* cursor.words(FIELDS);
  const vumoAddr = wordToAddress(vumoAddrParam);
  return { type, fireCell, vumoAddrParam, vumoAddr, parameter, bitmask, polarity, id: yield* cursor.name() };
}

function* moveRam(cursor: Cursor): Decoding<MoveRamRecord> {
  const [srcVumoAddrParam, srcPar, srcMask, destVumoAddrParam, destPar, destMask] = yield* cursor.words(FIELDS);
  return {
    type: "move_ram",
    srcVumoAddrParam,
    srcVumoAddr: wordToAddress(srcVumoAddrParam),
    srcPar,
    srcMask,
    destVumoAddrParam,
    destVumoAddr: wordToAddress(destVumoAddrParam),
    destPar,
    destMask,
    id: yield* cursor.name(),
  };
}

function* damperAlarmPoint(cursor: Cursor, fireCell: number): Decoding<DamperAlarmPointRecord> {
  const [dapBitmask, vumoAddrParam, setpoint1, setpoint2, setpointUnit1, setpointUnit2, logicBitmask] =
    yield* cursor.words(FIELDS);
  return {
    type: "damper_alarm_point",
    fireCell,
    dapBitmask,
    dapStruct: unpackFlags(DAP_FLAGS, dapBitmask),
    vumoAddrParam,
    vumoAddr: wordToAddress(vumoAddrParam),
    setpoint1,
    setpoint2,
    setpointUnit1,
    setpointUnit2,
    logicBitmask,
    alarmId: yield* cursor.name(),
    damper1Id: yield* cursor.name(),
    damper2Id: yield* cursor.name(),
  };
}

function decodeRecord(cursor: Cursor, firstWord: number): Decoding<ComlistStructure> {
  const typeId = highByte(firstWord);
  const fireCell = lowByte(firstWord);
  switch (typeId) {
    case RECORD_TYPE.exercise:
      return exercise(cursor, fireCell);
    case RECORD_TYPE.damperAlarmPoint:
      return damperAlarmPoint(cursor, fireCell);
    case RECORD_TYPE.moveRam:
      return moveRam(cursor);
  }
  const kind = IO_RECORD_KINDS.find((candidate) => IO_RECORD_TYPE[candidate] === typeId);
  if (!kind) {
    throw new Error(`Unexpected typeId ${toHex(typeId)}.`);
  }
  return ioLink(cursor, fireCell, kind);
}

/** A simple configuration lists more damper modules than it serves: its list ends above `maxStation`. */
export function* decodeComList(pointer: number, maxStation = Number.POSITIVE_INFINITY): Decoding<ComlistStructure[]> {
  const cursor = Cursor.at(pointer);
  const records: ComlistStructure[] = [];
  for (let word = yield* cursor.word(); word !== END_OF_LIST; word = yield* cursor.word()) {
    const record = yield* decodeRecord(cursor, word);
    if (record.type === "damper_alarm_point" && record.vumoAddrParam > maxStation) {
      break;
    }
    records.push(record);
  }
  return records;
}
