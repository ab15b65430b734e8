import { range } from "@/common/utils";
import { decodeUnitBytes, unitBytes } from "../model/unitText";
import { highByte, lowByte, NAME_WORDS, toWord } from "./layout";

export { decodeVr2Char } from "../model/unitText";

/** The text up to the first zero byte, or all of it. */
export function decodeText(words: readonly number[]): string {
  return decodeUnitBytes(words.flatMap((word) => [highByte(word), lowByte(word)]));
}

/** Always ends in a zero byte, so the text is cut to one character less than the words hold. */
function encodeText(text: string, wordCount: number): number[] {
  const bytes = unitBytes(text.slice(0, 2 * wordCount - 1));
  const byteAt = (index: number) => bytes[index] ?? 0;
  return range(wordCount).map((word) => toWord(byteAt(2 * word), byteAt(2 * word + 1)));
}

/** A name field of the header or a record: 15 characters at most. */
export function encodeName(text: string): number[] {
  return encodeText(text, NAME_WORDS);
}

export function encodePoolString(text: string): number[] {
  return encodeText(text, Math.ceil((text.length + 1) / 2));
}
