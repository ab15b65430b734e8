import { type Module, sortModulesByAddress } from "../../model";
import { BYTES_PER_WORD, END_OF_LIST } from "../layout";
import { encodePoolString } from "../text";
import { addressWord, check } from "./checks";

/** The first and last address of each run of consecutive stations. */
function sliceList(sortedAddresses: number[]): number[] {
  const slices: [first: number, last: number][] = [];
  for (const address of sortedAddresses) {
    const open = slices.at(-1);
    if (open && address === open[1] + 1) {
      open[1] = address;
    } else {
      slices.push([address, address]);
    }
  }
  return [...slices.flat(), END_OF_LIST];
}

function deviceOption(module: Module): string {
  check(module.type !== "unknownIo", "Unknown IO module cannot be uploaded");
  return module.deviceType;
}

/** Holds each distinct text once, in the order of its first use. */
class StringPool {
  private readonly pointers = new Map<string, number>();
  words: number[] = [];

  constructor(private readonly firstParam: number) {}

  pointerTo(text: string): number {
    let pointer = this.pointers.get(text);
    if (pointer === undefined) {
      pointer = (this.firstParam + this.words.length) * BYTES_PER_WORD;
      this.pointers.set(text, pointer);
      this.words = this.words.concat(encodePoolString(text));
    }
    return pointer;
  }
}

/** The slice, type and description lists and their string pool, laid out from `firstParam`. */
export function compileModuleLists(modules: readonly Module[], firstParam: number) {
  const sorted = sortModulesByAddress(modules);
  const slices = sliceList(sorted.map((module) => addressWord(module.address)));
  const typesParam = firstParam + slices.length;
  // The type list has an end word; the description list has none.
  const descriptionsParam = typesParam + sorted.length + 1;

  const pool = new StringPool(descriptionsParam + sorted.length);
  const types = sorted.map((module) => pool.pointerTo(deviceOption(module)));
  const descriptions = sorted.map((module) => pool.pointerTo(module.description));
  return {
    words: [...slices, ...types, END_OF_LIST, ...descriptions, ...pool.words],
    slicesPointer: firstParam * BYTES_PER_WORD,
    typesPointer: typesParam * BYTES_PER_WORD,
    descriptionsPointer: descriptionsParam * BYTES_PER_WORD,
  };
}
