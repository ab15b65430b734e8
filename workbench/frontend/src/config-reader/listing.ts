import type { LogicTree, LogicType } from "@/smoke-project/image";
import { vumoAddrToString } from "@/vumo/utils";

const INDENT = "  ";

/** Lines of a node, and between them the children whose own lines go there. */
type Pieces = Generator<string | LogicTree>;

type Gate = { start: string; operator: string; decided: string };
const OR: Gate = { start: "R = 0", operator: "|", decided: "R" };
const AND: Gate = { start: "R = 0xFFFF", operator: "&", decided: "!R" };

const OUTPUTS: readonly LogicType[] = [
  "vumoOutputBitOr",
  "vumoOutputBitAnd",
  "vumoOutputWordOr",
  "vumoOutputWordAnd",
  "vumoOutputBit",
  "vumoOutputWord",
];

function maskedCache({ cacheIndex, cacheMask = 0 }: LogicTree): string {
  return `cache[${cacheIndex} mask 0x${cacheMask.toString(16).padStart(4, "0")}]`;
}

/** The start of a call that reaches a module, up to its address. */
function busCall(verb: "read" | "write", { flags, parameter, vumoAddr }: LogicTree): string {
  const address = vumoAddrToString(vumoAddr ?? {});
  return flags?.callDAP ? `${verb}DAP(${address}` : `${verb}Param(${parameter}, ${address}`;
}

/** With `takeLabel`, the gate skips its remaining children once the result is decided, unless it is told not to. */
function* gate({ children, flags }: LogicTree, { start, operator, decided }: Gate, takeLabel?: () => number): Pieces {
  let label: number | undefined;
  yield start;
  for (const [index, child] of children.entries()) {
    yield* ["stack.push(R)", child, `R = R ${operator} stack.pop()`];
    if (takeLabel && !flags?.completeBooleanEvaluation && index < children.length - 1) {
      label ??= takeLabel();
      yield `if(${decided}) goto label${label}`;
    }
  }
  if (label !== undefined) {
    yield `label${label}:`;
  }
}

function body(node: LogicTree, takeLabel: () => number): Iterable<string | LogicTree> {
  const { type, children, cacheIndex } = node;
  switch (type) {
    case "root":
      return ["cache = []", ...children];
    case "readCache":
    case "writeCache":
      return children;
    case "or":
    case "vumoOutputBitOr":
      return gate(node, OR, takeLabel);
    case "and":
    case "vumoOutputBitAnd":
      return gate(node, AND, takeLabel);
    case "vumoOutputWordOr":
      return gate(node, OR);
    case "vumoOutputWordAnd":
      return gate(node, AND);
    case "vumoInputBit":
    case "vumoInputWord":
      return [`R = ${maskedCache(node)}`, ...children.flatMap((child) => ["stack.push(R)", child, "R = stack.pop()"])];
    case "vumoOutputBit":
    case "vumoOutputWord":
      return children[0] ? ["R = 0", children[0]] : [];
    case "vumoParReadCache":
      return [`cache[${cacheIndex}] = ${busCall("read", node)})`];
    case "vumoParWriteCache":
      return [`${busCall("write", node)}, cache[${cacheIndex}])`];
    default:
      return [];
  }
}

function* piecesOf(node: LogicTree, takeLabel: () => number): Pieces {
  yield* body(node, takeLabel);
  if (OUTPUTS.includes(node.type)) {
    yield `${maskedCache(node)} = R`;
  }
}

/** The tree as the program that the central unit runs. It does not recurse: an image can nest thousands deep. */
export function listLogic(tree: LogicTree): string {
  let labels = 0;
  const takeLabel = () => labels++;
  const lines = ["stack = []", "R = 0"];
  const open = [piecesOf(tree, takeLabel)];
  for (let innermost = open.at(-1); innermost; innermost = open.at(-1)) {
    const piece = innermost.next();
    if (piece.done) {
      open.pop();
    } else if (typeof piece.value === "string") {
      lines.push(INDENT.repeat(open.length - 1) + piece.value);
    } else {
      open.push(piecesOf(piece.value, takeLabel));
    }
  }
  return lines.join("\n");
}
