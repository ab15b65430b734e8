import { toHex } from "@/common/utils";
import { PARAM_COUNT } from "../image/layout";

const WORD_LENGTH = 4;
const WORD = /^[0-9a-f]{4}$/i;
const HEX_DIGIT = /[0-9a-f]/i;
const BLANKS = " \t\n\r";

/**
 * Reads a plain parameter script: positions and values, no comments. The list runs from parameter 0 to the highest
 * one written, with 0 for those not written. Throws on any other text.
 */
export function parseCfg(text: string): number[] {
  const values: (number | undefined)[] = [];
  let cursor = 0;
  let index = 0;

  const takeWord = (complaint: string): string => {
    const word = text.slice(index, index + WORD_LENGTH);
    if (!WORD.test(word)) {
      throw new Error(`${complaint}, got '${word}'.`);
    }
    if (cursor >= PARAM_COUNT) {
      throw new Error(`paramCursor overflow (${toHex(cursor)})`);
    }
    index += WORD_LENGTH;
    return word;
  };

  while (index < text.length) {
    const char = text.charAt(index);
    if (BLANKS.includes(char)) {
      index++;
    } else if (char === "P" || char === "p") {
      index++;
      cursor = Number.parseInt(takeWord("Invalid position format: expected Phhhh"), 16);
    } else if (HEX_DIGIT.test(char)) {
      const word = takeWord("Invalid parameter format: expected hhhh");
      if (values[cursor] !== undefined) {
        throw new Error(`Overwriting value at ${toHex(cursor)} with ${word}`);
      }
      values[cursor++] = Number.parseInt(word, 16);
    } else {
      throw new Error(`Unexpected char '${char}'.`);
    }
  }
  return Array.from(values, (value) => value ?? 0);
}
