import { range } from "@/common/utils";
import { highByte, lowByte, NAME_WORDS, toWord } from "./layout";

const QUESTION_MARK = 0x3f;

/** The display has its own character set, in which several codes give the same Swedish letter. */
const SWEDISH_LETTERS = new Map(
  Object.entries({
    å: [0x86, 0x8a, 0xe5],
    ä: [0x84, 0xe4],
    ö: [0x94, 0xf6],
    Å: [0x8b, 0x8f, 0x9a, 0xc5],
    Ä: [0x85, 0x8e, 0x92, 0xc4],
    Ö: [0x87, 0x99, 0xd6],
  }).flatMap(([letter, codes]) => codes.map((code) => [code, letter] as const)),
);

export function decodeVr2Char(byte: number): string {
  return SWEDISH_LETTERS.get(byte) ?? String.fromCharCode(byte);
}

/** The text up to the first zero byte, or all of it. */
export function decodeText(words: readonly number[]): string {
  const bytes = words.flatMap((word) => [highByte(word), lowByte(word)]);
  const end = bytes.indexOf(0);
  return bytes
    .slice(0, end < 0 ? undefined : end)
    .map(decodeVr2Char)
    .join("");
}

/** Always ends in a zero byte, so the text is cut to one character less than the words hold. */
function encodeText(text: string, wordCount: number): number[] {
  const kept = text.slice(0, 2 * wordCount - 1);
  const byteAt = (index: number) => {
    const code = index < kept.length ? kept.charCodeAt(index) : 0;
    return code > 0xff ? QUESTION_MARK : code;
  };
  return range(wordCount).map((word) => toWord(byteAt(2 * word), byteAt(2 * word + 1)));
}

/** A name field of the header or a record: 15 characters at most. */
export function encodeName(text: string): number[] {
  return encodeText(text, NAME_WORDS);
}

export function encodePoolString(text: string): number[] {
  return encodeText(text, Math.ceil((text.length + 1) / 2));
}
