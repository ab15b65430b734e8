import { schemas } from "@/vumo/schemas";
import { vumoAddrToString } from "@/vumo/utils";
import { END_OF_LIST, highByte, lowByte, NO_POINTER, wordToAddress } from "../layout";
import { decodeText } from "../text";
import type { KorvenSmokeConfig } from "./config";
import { Cursor, type Decoding } from "./cursor";

export type ModuleListPointers = { slices: number; types: number; descriptions: number };

const addressText = (word: number) => vumoAddrToString(wordToAddress(word));
const isBusAddress = (word: number) => schemas.vumoAddr.safeParse(wordToAddress(word)).success;

/** The address text of every module, in the order that the other two lists follow. */
function* decodeSlices(pointer: number): Decoding<string[]> {
  const cursor = Cursor.at(pointer);
  const addresses = new Set<number>();
  for (let first = yield* cursor.word(); first !== END_OF_LIST; first = yield* cursor.word()) {
    const last = yield* cursor.word();
    if (highByte(first) !== highByte(last)) {
      throw new Error("Mismatched groups in address slice");
    }
    if (first > last || !isBusAddress(first) || !isBusAddress(last)) {
      throw new Error(`Invalid slice ${addressText(first)}-${addressText(last)}`);
    }
    for (let address = first; address <= last; address++) {
      if (addresses.has(address)) {
        throw new Error("Overlapping vumo address slices");
      }
      addresses.add(address);
    }
  }
  return [...addresses].map(addressText);
}

/** Remembers the text from each word onwards, so that pointers into one long text cost no more than the text. */
class StringPool {
  private readonly textFrom = new Map<number, string>();

  *read(pointer: number): Decoding<string> {
    const cursor = Cursor.at(pointer);
    const words: number[] = [];
    let ended = false;
    while (!ended && !this.textFrom.has(cursor.param)) {
      const word = yield* cursor.word();
      words.push(word);
      ended = highByte(word) === 0 || lowByte(word) === 0;
    }
    let text = ended ? "" : (this.textFrom.get(cursor.param) ?? "");
    for (const word of words.reverse()) {
      text = decodeText([word]) + text;
      this.textFrom.set(--cursor.param, text);
    }
    return text;
  }
}

/** One pointer for each address; `whenMissing` decides what a null pointer means. */
function* decodeTextList(
  pointer: number,
  addresses: string[],
  pool: StringPool,
  whenMissing: () => string,
): Decoding<Map<string, string>> {
  const cursor = Cursor.at(pointer);
  const texts = new Map<string, string>();
  for (const address of addresses) {
    const textPointer = yield* cursor.word();
    texts.set(address, textPointer === NO_POINTER ? whenMissing() : yield* pool.read(textPointer));
  }
  return texts;
}

function missingType(): never {
  throw new Error("Type list is too short");
}

export function* decodeModuleLists({
  slices,
  types,
  descriptions,
}: ModuleListPointers): Decoding<Pick<KorvenSmokeConfig, "moduleTypes" | "moduleDescriptions">> {
  const addresses = slices === NO_POINTER ? [] : yield* decodeSlices(slices);
  const pool = new StringPool();
  return {
    moduleTypes: types === NO_POINTER ? undefined : yield* decodeTextList(types, addresses, pool, missingType),
    moduleDescriptions:
      descriptions === NO_POINTER ? undefined : yield* decodeTextList(descriptions, addresses, pool, () => ""),
  };
}
