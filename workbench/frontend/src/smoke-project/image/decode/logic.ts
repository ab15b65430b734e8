import { toHex } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { BYTES_PER_WORD, highByte, lowByte, unpackFlags } from "../layout";
import { Cursor, type Decoding } from "./cursor";

export const logicTypeCode = {
  none: 0,
  root: 1,
  or: 2,
  and: 3,
  set: 4,
  get: 5,
  vumoOutputBitOr: 6,
  vumoOutputBitAnd: 7,
  vumoOutputWordOr: 8,
  vumoOutputWordAnd: 9,
  vumoInputBit: 10,
  vumoOutputBit: 11,
  vumoInputWord: 13,
  vumoOutputWord: 14,
  readCache: 20,
  vumoParReadCache: 21,
  writeCache: 30,
  vumoParWriteCache: 31,
} as const;
export type LogicType = keyof typeof logicTypeCode;

export function findLogicType(code: number): LogicType | undefined {
  return (Object.keys(logicTypeCode) as LogicType[]).find((type) => logicTypeCode[type] === code);
}

const LOGIC_FLAGS = {
  invert: 0x01,
  useFailState: 0x02,
  callDAP: 0x04,
  completeBooleanEvaluation: 0x08,
  triggerOn: 0x10,
  invertChildren: 0x20,
} as const;
export type LogicFlag = keyof typeof LOGIC_FLAGS;

/** An item of the user logic. Each kind has only some of the flags and fields. */
export type LogicTree = {
  /** The parameter at which the item starts. */
  position: number;
  type: LogicType;
  /** In bytes, without the children. */
  size: number;
  rawParameters: number[];
  flags?: Partial<Record<LogicFlag, boolean>>;
  cacheIndex?: number;
  cacheMask?: number;
  failState?: number;
  vumoAddr?: VumoAddr;
  parameter?: number;
  errorParameter?: number;
  errorMask?: number;
  children: LogicTree[];
};

type Field =
  | "flags"
  | "cacheIndex"
  | "cacheMask"
  | "failState"
  | "group"
  | "station"
  | "parameter"
  | "errorParameter"
  | "errorMask";

/** The words that follow an item's common ones, and the flags that mean something for it. */
type ItemLayout = { fields: readonly Field[]; flags: readonly LogicFlag[] };

const BARE: ItemLayout = { fields: [], flags: [] };
const GATE: ItemLayout = { fields: ["flags"], flags: ["completeBooleanEvaluation", "invertChildren"] };
const BIT_GATE: ItemLayout = { ...GATE, fields: ["flags", "cacheIndex", "cacheMask"] };
const WORD_GATE: ItemLayout = { ...BIT_GATE, flags: ["invertChildren"] };
const POINT: ItemLayout = {
  fields: [...BIT_GATE.fields, "failState"],
  flags: ["invert", "useFailState", "invertChildren"],
};
const CACHE_ENTRY: ItemLayout = {
  fields: ["flags", "cacheIndex", "group", "station", "parameter", "errorParameter", "errorMask"],
  flags: ["callDAP"],
};

const ITEM_LAYOUTS: Record<Exclude<LogicType, "none">, ItemLayout> = {
  root: BARE,
  or: GATE,
  and: GATE,
  set: BARE,
  get: BARE,
  vumoOutputBitOr: BIT_GATE,
  vumoOutputBitAnd: BIT_GATE,
  vumoOutputWordOr: WORD_GATE,
  vumoOutputWordAnd: WORD_GATE,
  vumoInputBit: { ...POINT, flags: [...POINT.flags, "triggerOn"] },
  vumoOutputBit: POINT,
  vumoInputWord: POINT,
  vumoOutputWord: POINT,
  readCache: BARE,
  vumoParReadCache: CACHE_ENTRY,
  writeCache: BARE,
  vumoParWriteCache: CACHE_ENTRY,
};

/** Type, size and the distance to the next sibling. */
const COMMON_WORDS = 3;
/** In the size word. */
const HAS_CHILDREN = 0x8000;

function readFields(layout: ItemLayout, rawParameters: number[]): Partial<LogicTree> {
  const words: Partial<Record<Field, number>> = Object.fromEntries(
    layout.fields.map((field, index) => [field, rawParameters[COMMON_WORDS + index]]),
  );
  const { flags, group, station, ...numbers } = words;
  return {
    ...numbers,
    ...(flags !== undefined && { flags: unpackFlags(LOGIC_FLAGS, flags, layout.flags) }),
    ...(group !== undefined && station !== undefined && { vumoAddr: { group, station } }),
  };
}

function* decodeItem(position: number): Decoding<{ item: LogicTree; firstChild?: number; nextSibling?: number }> {
  const [typeWord, sizeWord, siblingOffset] = yield* new Cursor(position).words(COMMON_WORDS);
  if (highByte(typeWord) !== lowByte(typeWord)) {
    throw new Error(`Invalid logic typeTypeCode: ${toHex(typeWord)}.`);
  }
  const size = sizeWord & ~HAS_CHILDREN;
  if (size % BYTES_PER_WORD !== 0) {
    throw new Error("Odd size in logic tree.");
  }
  const type = findLogicType(lowByte(typeWord));
  if (!type || type === "none") {
    throw new Error(`Unknown logic typeCode: ${lowByte(typeWord)}.`);
  }
  const layout = ITEM_LAYOUTS[type];
  const needed = (COMMON_WORDS + layout.fields.length) * BYTES_PER_WORD;
  if (needed > size) {
    throw new Error(`Overran length: read: ${needed} bytes, size: ${size} bytes`);
  }
  const rawParameters = yield* new Cursor(position).words(size / BYTES_PER_WORD);
  if (siblingOffset % BYTES_PER_WORD !== 0) {
    throw new Error("Odd sibling in logic tree.");
  }
  return {
    item: { position, type, size, rawParameters, ...readFields(layout, rawParameters), children: [] },
    firstChild: sizeWord & HAS_CHILDREN ? position + rawParameters.length : undefined,
    nextSibling: siblingOffset === 0 ? undefined : position + siblingOffset / BYTES_PER_WORD,
  };
}

/** An item that is both a child and a sibling would double the work at every level, so no word may serve twice. */
function claimWords(claimed: Set<number>, { position, rawParameters }: LogicTree): void {
  for (let param = position; param < position + rawParameters.length; param++) {
    if (claimed.has(param)) {
      throw new Error(`Overlapping items in logic tree at ${toHex(param)}.`);
    }
    claimed.add(param);
  }
}

/** The top-level items, read depth first. */
export function* decodeLogic(pointer: number): Decoding<LogicTree[]> {
  const trees: LogicTree[] = [];
  const claimed = new Set<number>();
  const pending = [{ position: pointer / BYTES_PER_WORD, siblings: trees }];
  for (let next = pending.pop(); next; next = pending.pop()) {
    const { item, firstChild, nextSibling } = yield* decodeItem(next.position);
    claimWords(claimed, item);
    next.siblings.push(item);
    if (nextSibling !== undefined) {
      pending.push({ position: nextSibling, siblings: next.siblings });
    }
    if (firstChild !== undefined) {
      pending.push({ position: firstChild, siblings: item.children });
    }
  }
  return trees;
}
