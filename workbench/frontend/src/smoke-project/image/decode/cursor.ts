import { BYTES_PER_WORD, NAME_WORDS, PARAM_COUNT } from "../layout";
import { decodeText } from "../text";

/**
 * A step of decoding. It yields the number of each parameter that it needs and is resumed with the value, so the
 * same code reads a list in memory and, one request at a time, a central unit.
 */
export type Decoding<Result> = Generator<number, Result, number | undefined>;

type Words<Count extends number, Taken extends number[] = []> = number extends Count
  ? number[]
  : Taken["length"] extends Count
    ? Taken
    : Words<Count, [...Taken, number]>;

/** The image ends, or its reader was given nothing, where a word is needed. */
export class MissingParameterError extends Error {
  constructor(readonly param: number) {
    super(`Read undefined at ${param}`);
  }
}

/** Reads an image word by word. */
export class Cursor {
  constructor(public param: number) {}

  static at(bytePointer: number): Cursor {
    return new Cursor(bytePointer / BYTES_PER_WORD);
  }

  *word(): Decoding<number> {
    if (this.param >= PARAM_COUNT) {
      throw new Error(`Too large param cursor: ${this.param}`);
    }
    // An odd pointer lands between two parameters, where there is nothing to ask for.
    const value = Number.isInteger(this.param) ? yield this.param : undefined;
    if (value === undefined) {
      throw new MissingParameterError(this.param);
    }
    this.param++;
    return value;
  }

  *words<Count extends number>(count: Count): Decoding<Words<Count>> {
    const words: number[] = [];
    while (words.length < count) {
      words.push(yield* this.word());
    }
    return words as Words<Count>;
  }

  *name(): Decoding<string> {
    return decodeText(yield* this.words(NAME_WORDS));
  }
}
