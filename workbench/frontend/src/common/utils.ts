export { isValidBaudrate } from "@/vumo/utils";

/** A dotted IPv4 address, optionally with a port from 1 to 65535. */
export const IPV4_WITH_PORT_REGEX =
  /^((25[0-5]|(2[0-4]|1\d|[1-9]|)\d)\.?\b){4}(:(6553[0-5]|655[0-2]\d|65[0-4]\d{2}|6[0-4]\d{3}|[1-5]\d{4}|[1-9]\d{0,3}))?$/;

/** Marks a case that the types rule out. */
export function assertUnreachable(value: never): never {
  throw new Error(`Unhandled case: ${value}`);
}

export function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

export function randomId(): string {
  return crypto.randomUUID();
}

/** 0, 1, …, n − 1. */
export function range(n: number): number[] {
  return Array.from({ length: n }, (_, index) => index);
}

/** Every node with its ancestors from the root down; depth first, a parent before its children. */
export function* walkTree<Node extends { children: readonly Node[] }>(
  tree: Node,
  ancestors: Node[] = [],
): Generator<[node: Node, ancestors: Node[]]> {
  // Without recursion, since a tree read from a device can be thousands deep.
  const pending: [Node, Node[]][] = [[tree, ancestors]];
  for (let next = pending.pop(); next; next = pending.pop()) {
    yield next;
    const [node, above] = next;
    const path = [...above, node];
    pending.push(...node.children.map((child): [Node, Node[]] => [child, path]).reverse());
  }
}

/** The 53-bit string hash cyrb53. */
export function hashStr(text: string, seed = 0): number {
  let h1 = 0xdeadbeef ^ seed;
  let h2 = 0x41c6ce57 ^ seed;
  for (let index = 0; index < text.length; index++) {
    const code = text.charCodeAt(index);
    h1 = Math.imul(h1 ^ code, 2654435761);
    h2 = Math.imul(h2 ^ code, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return 2 ** 32 * (h2 & 0x1fffff) + (h1 >>> 0);
}

/** "$00FF"; the numbers of a list follow each other without a separator. */
export function toHex(value: number | readonly number[], prefix = "$"): string {
  const numbers = typeof value === "number" ? [value] : value;
  return prefix + numbers.map((number) => number.toString(16).toUpperCase().padStart(4, "0")).join("");
}

/** "09:05:07", in local time. */
export function clockTime(time: Date): string {
  return time.toTimeString().slice(0, "HH:MM:SS".length);
}

/** The list without the item if it holds it, and otherwise with the item last. */
export function toggled<T>(list: readonly T[], item: T): T[] {
  return list.includes(item) ? list.filter((other) => other !== item) : [...list, item];
}
