import { korvenLanguages } from "@/vumo/types";
import { crc32Bytes } from "../../cfg/crc32";
import { isValidWatchdog, PIN_REGEX, type Project, type ProjectSettings } from "../../model";
import {
  BYTES_PER_WORD,
  CHECKSUM_PARAM,
  DO4_FLAGS,
  DO4_PARAM,
  EXTENDED_HEADER_VERSION,
  HEADER_PARAM,
  HEADER_WORDS,
  highByte,
  INTERVAL_PARAM,
  LANGUAGE_PARAM,
  lowByte,
  MAGIC,
  NO_POINTER,
  type ParameterList,
  packFlags,
  WATCHDOG_PARAM,
} from "../layout";
import { encodeName } from "../text";
import { check } from "./checks";
import { compileComList } from "./comList";
import { compileModuleLists } from "./moduleLists";

/** Counted from parameter 0. */
export const MAX_IMAGE_LENGTH = 0x3fe0;

const EXTENDED_HEADER_MARK = 0xaded;
const RESERVED_HEADER_WORDS = 11;
const COM_LIST_PARAM = HEADER_PARAM + 2 * HEADER_WORDS;

/** Everything below the header. */
function settingsParameters({ watchdogTimeout, do4, language, interval }: ProjectSettings): ParameterList {
  check(watchdogTimeout !== undefined, "Watchdog is required");
  // Its low byte alone would turn 0.5 into 0, which is no watchdog at all.
  check(isValidWatchdog(watchdogTimeout), "Watchdog should be 0 or 10 to 60 seconds.");
  const parameters = new Array<number | undefined>(HEADER_PARAM).fill(undefined);
  parameters[WATCHDOG_PARAM] = lowByte(watchdogTimeout);
  parameters[DO4_PARAM] = packFlags(DO4_FLAGS, do4);
  parameters[LANGUAGE_PARAM] = korvenLanguages.indexOf(language);
  parameters[INTERVAL_PARAM] = interval;
  return parameters;
}

/** One decimal digit in each nibble. */
function pinWord(pin: string): number {
  check(PIN_REGEX.test(pin), "Pin should be 4 decimal digits.");
  return Number.parseInt(pin, 16);
}

function checkSize(length: number): void {
  if (length > MAX_IMAGE_LENGTH) {
    const lines = [
      "The configuration is too large!",
      `Max: ${MAX_IMAGE_LENGTH}`,
      `Size: ${length} (${length - MAX_IMAGE_LENGTH} over limit)`,
      `Reduce size by ${((length / MAX_IMAGE_LENGTH) * 100 - 100).toFixed(1)}%`,
    ];
    throw new Error(lines.join("\n"));
  }
}

/** The checksum covers every parameter that is written, with its own two words still 0. */
function withChecksum(image: ParameterList): ParameterList {
  const crc = crc32Bytes(image.flatMap((word) => (word === undefined ? [] : [highByte(word), lowByte(word)])));
  const sealed = [...image];
  sealed[CHECKSUM_PARAM] = crc >>> 16;
  sealed[CHECKSUM_PARAM + 1] = crc & 0xffff;
  return sealed;
}

/** The project as the central unit's EEPROM parameters. Throws, with a message for the user, if it cannot be stored. */
export function compileSmokeConfig(project: Project): ParameterList {
  const settings = settingsParameters(project.settings);
  const pin = pinWord(project.settings.pin);
  const comList = compileComList(project);
  const lists = compileModuleLists(project.modules, COM_LIST_PARAM + comList.length);
  const length = COM_LIST_PARAM + comList.length + lists.words.length;
  checkSize(length);

  const header = [
    MAGIC.hazeEdit,
    EXTENDED_HEADER_VERSION,
    (length - HEADER_PARAM) * BYTES_PER_WORD,
    COM_LIST_PARAM * BYTES_PER_WORD,
    NO_POINTER, // user logic
    pin,
    0, // checksum, high word
    0, // checksum, low word
    ...encodeName(project.settings.projectName),
    EXTENDED_HEADER_MARK,
    lists.slicesPointer,
    lists.typesPointer,
    NO_POINTER, // serial numbers
    lists.descriptionsPointer,
    ...new Array<number>(RESERVED_HEADER_WORDS).fill(0),
  ];
  return withChecksum([...settings, ...header, ...comList, ...lists.words]);
}
