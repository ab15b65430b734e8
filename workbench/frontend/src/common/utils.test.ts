import { expect, test } from "vitest";
import { hashStr, IPV4_WITH_PORT_REGEX, toHex, walkTree } from "./utils";

test("hashStr gives the published values of cyrb53", () => {
  expect([hashStr("a"), hashStr("revenge"), hashStr("revenue", 1)]).toEqual([
    7929297801672961, 4051478007546757, 8697026808958300,
  ]);
});

test("toHex pads each number", () => {
  expect([toHex(0xff), toHex([1, 0xabcde], "0x")]).toEqual(["$00FF", "0x0001ABCDE"]);
});

test("walkTree goes depth first and names the ancestors", () => {
  type Node = { name: string; children: Node[] };
  const node = (name: string, ...children: Node[]): Node => ({ name, children });
  const paths = [...walkTree(node("a", node("b", node("c")), node("d")))].map(([last, ancestors]) =>
    [...ancestors, last].map(({ name }) => name).join(""),
  );
  expect(paths).toEqual(["a", "ab", "abc", "ad"]);
});

test.each([
  ["192.168.1.10", true],
  ["192.168.1.10:65535", true],
  ["192.168.1.10:0", false],
  ["192.168.1.10:65536", false],
  ["192.168.1.256", false],
  ["fe80::1", false],
])("the bus address %s", (text, valid) => {
  expect(IPV4_WITH_PORT_REGEX.test(text)).toBe(valid);
});
