import { expect, test } from "vitest";
import { range } from "@/common/utils";
import type { LogicTree, LogicType } from "@/smoke-project/image";
import { listLogic } from "./listing";
import { logicRows } from "./rows";

function node(type: LogicType, children: LogicTree[] = [], fields: Partial<LogicTree> = {}): LogicTree {
  return { position: 0, size: 6, rawParameters: [], cacheIndex: 1, cacheMask: 0xa0, type, children, ...fields };
}

const bit = node("vumoInputBit");
const module = { vumoAddr: { group: 61, station: 5 }, parameter: 32 };

test("a tree is listed as its program", () => {
  const tree = node("root", [
    node("readCache", [node("vumoParReadCache", [], module)]),
    node("vumoOutputBitOr", [node("and", [bit, bit]), bit, node("set")]),
    node("vumoOutputWordAnd", [node("vumoInputWord", [node("get")]), node("get")]),
    node("vumoOutputBit", [node("or", [bit, bit], { flags: { completeBooleanEvaluation: true } }), bit]),
    node("writeCache", [node("vumoParWriteCache", [], { ...module, flags: { callDAP: true } })]),
  ]);
  expect(`\n${listLogic(tree)}`).toBe(`
stack = []
R = 0
cache = []
    cache[1] = readParam(32, 61:05)
  R = 0
  stack.push(R)
    R = 0xFFFF
    stack.push(R)
      R = cache[1 mask 0x00a0]
    R = R & stack.pop()
    if(!R) goto label0
    stack.push(R)
      R = cache[1 mask 0x00a0]
    R = R & stack.pop()
    label0:
  R = R | stack.pop()
  if(R) goto label1
  stack.push(R)
    R = cache[1 mask 0x00a0]
  R = R | stack.pop()
  if(R) goto label1
  stack.push(R)
  R = R | stack.pop()
  label1:
  cache[1 mask 0x00a0] = R
  R = 0xFFFF
  stack.push(R)
    R = cache[1 mask 0x00a0]
    stack.push(R)
    R = stack.pop()
  R = R & stack.pop()
  stack.push(R)
  R = R & stack.pop()
  cache[1 mask 0x00a0] = R
  R = 0
    R = 0
    stack.push(R)
      R = cache[1 mask 0x00a0]
    R = R | stack.pop()
    stack.push(R)
      R = cache[1 mask 0x00a0]
    R = R | stack.pop()
  cache[1 mask 0x00a0] = R
    writeDAP(61:05, cache[1])`);
});

test("the deepest tree that an image can hold overflows no stack", () => {
  const depth = 5400;
  const tree = range(depth).reduce((inner) => node("readCache", [inner]), bit);
  expect(listLogic(tree).split("\n")).toHaveLength(3);
  expect(logicRows([tree]).at(-1)?.Tree).toHaveLength(depth);
});
