import { expect, test } from "vitest";
import type { Module, ModuleFilter } from "@/smoke-project/model";
import { damper, io } from "@/smoke-project/testing/projects";
import { vumoAddrToString } from "@/vumo/utils";
import { buildSections, type Gap } from "./sections";

const d = (address: string) => damper(address, { id: address });
const i = (address: string) => ({ ...io(address, "LG1"), id: address });

function gapText({ emptyAddresses, firstEmptyAddress, hidden }: Gap): string {
  const free = firstEmptyAddress ? `${emptyAddresses} from ${vumoAddrToString(firstEmptyAddress)}` : "none";
  return `(${free}, hides ${hidden.damperModules}+${hidden.ioModules})`;
}

const mixed = [i("00:59"), d("00:05"), d("00:01"), d("00:02")];

test.each<[ModuleFilter, Module[], string[]]>([
  ["all", [], []],
  ["all", mixed, ["damperModules 00:01 00:02 (2 from 00:03, hides 0+0) 00:05", "ioModules 00:59"]],
  ["damperModules", mixed, ["damperModules 00:01 00:02 (2 from 00:03, hides 0+0) 00:05 (none, hides 0+1)"]],
  ["ioModules", mixed, ["ioModules (55 from 00:03, hides 3+0) 00:59"]],
  ["all", [d("00:04")], ["damperModules (3 from 00:01, hides 0+0) 00:04"]],
  [
    "all",
    [d("61:02"), d("00:01"), d("00:01"), d("--:--")],
    ["damperModules --:-- 00:01 00:01 (59 from 00:02, hides 0+0) 61:02"],
  ],
])("the table under the filter %s, case %#", (filter, modules, expected) => {
  const sections = buildSections(modules, filter).map(({ kind, rows }) =>
    [kind, ...rows.map((row) => (row.type === "gap" ? gapText(row) : row.id))].join(" "),
  );
  expect(sections).toEqual(expected);
});
