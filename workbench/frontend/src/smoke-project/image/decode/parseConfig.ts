import { korvenLanguages } from "@/vumo/types";
import {
  DO4_FLAGS,
  EXTENDED_HEADER_VERSION,
  HEADER_PARAM,
  HEADER_WORDS,
  LANGUAGE_PARAM,
  lowByte,
  MAGIC,
  MAX_STATION_PARAM,
  NO_POINTER,
  unpackFlags,
  WATCHDOG_PARAM,
} from "../layout";
import { decodeComList } from "./comList";
import type { ConfigHeader, ConfigType, ExtraParameters, KorvenSmokeConfig } from "./config";
import { Cursor, type Decoding } from "./cursor";
import { decodeLogic } from "./logic";
import { decodeModuleLists, type ModuleListPointers } from "./moduleLists";

const LAST_EXTENDED_HEADER_VERSION = 0x0200;

/** A parameter list is one. */
export type ParameterAccessor = { at(param: number): number | undefined };

/** Fetches one EEPROM parameter of the central unit. */
export type ParameterReader = (param: number) => Promise<number | undefined>;

function* decodeHeader(): Decoding<ConfigHeader> {
  const cursor = new Cursor(HEADER_PARAM);
  const [magicId, version, totalSize, comlistOffset, logicOffset, pinCode] = yield* cursor.words(6);
  return {
    magicId,
    configType: (Object.keys(MAGIC) as ConfigType[]).find((type) => MAGIC[type] === magicId),
    version,
    totalSize,
    comlistOffset,
    logicOffset,
    pinCode,
    configChecksum: yield* cursor.words(2),
    projectName: yield* cursor.name(),
  };
}

function* decodeExtendedHeader(): Decoding<ModuleListPointers> {
  const [_mark, slices, types, _serialNumbers, descriptions] = yield* new Cursor(HEADER_PARAM + HEADER_WORDS).words(
    HEADER_WORDS,
  );
  return { slices, types, descriptions };
}

function* decodeExtraParameters(isSimple: boolean): Decoding<ExtraParameters> {
  const [watchdogParam, do4CfgParam] = yield* new Cursor(WATCHDOG_PARAM).words(2);
  // The five are asked for in a row, but only a simple configuration has to have the middle one.
  const maxStation = isSimple ? yield* new Cursor(MAX_STATION_PARAM).word() : yield MAX_STATION_PARAM;
  const [languageId, excerciseInterval] = yield* new Cursor(LANGUAGE_PARAM).words(2);
  return {
    watchdogParam,
    watchdog: lowByte(watchdogParam),
    do4CfgParam,
    do4Cfg: unpackFlags(DO4_FLAGS, do4CfgParam),
    languageId,
    language: korvenLanguages[languageId] ?? "English",
    excerciseInterval,
    comlistMaxStation: isSimple ? maxStation : undefined,
  };
}

function* decodeConfig(): Decoding<KorvenSmokeConfig> {
  const header = yield* decodeHeader();
  const { version, comlistOffset, logicOffset } = header;
  const isSimple = header.configType === "simple";
  const isExtended = version >= EXTENDED_HEADER_VERSION && version <= LAST_EXTENDED_HEADER_VERSION;
  const listPointers = isExtended ? yield* decodeExtendedHeader() : undefined;
  const extraParameters = yield* decodeExtraParameters(isSimple);
  return {
    header,
    extraParameters,
    comlistStructures:
      comlistOffset === NO_POINTER ? [] : yield* decodeComList(comlistOffset, extraParameters.comlistMaxStation),
    logicTrees: isSimple || logicOffset === NO_POINTER ? [] : yield* decodeLogic(logicOffset),
    ...(listPointers && (yield* decodeModuleLists(listPointers))),
  };
}

/** Decodes an image of the editor, of the workbench or the unit's simple one. Throws if it is malformed. */
export function parseConfig(parameters: ParameterAccessor): KorvenSmokeConfig {
  const decoding = decodeConfig();
  let step = decoding.next();
  while (!step.done) {
    step = decoding.next(parameters.at(step.value));
  }
  return step.value;
}

/** As `parseConfig`, fetching only the parameters that decoding needs: one at a time and each once. */
export async function asyncParseConfig(read: ParameterReader): Promise<KorvenSmokeConfig> {
  const fetched = new Map<number, number | undefined>();
  const decoding = decodeConfig();
  let step = decoding.next();
  while (!step.done) {
    const param = step.value;
    if (!fetched.has(param)) {
      fetched.set(param, await read(param));
    }
    step = decoding.next(fetched.get(param));
  }
  return step.value;
}

/** Whether the central unit still holds its simple configuration and serves no module with it. */
export async function checkIfDefaultConfig(read: ParameterReader): Promise<boolean> {
  return (await read(HEADER_PARAM)) === MAGIC.simple && (await read(MAX_STATION_PARAM)) === 0;
}
