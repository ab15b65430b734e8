import { expect, test } from "vitest";
import { compareVumoAddrs, parseVumoAddr, vumoAddrToString } from "./utils";

test.each([
  ["7:3", { group: 7, station: 3 }],
  ["00:01", { group: 0, station: 1 }],
  ["63:63", { group: 63, station: 63 }],
  ["64:01", undefined],
  ["00:00", undefined],
  ["001:01", undefined],
])("the address text %s", (text, addr) => {
  expect(parseVumoAddr(text)).toEqual(addr);
});

test("addresses, complete or not, are ordered by group and then station", () => {
  const addrs = [{ group: 1, station: 1 }, { group: 1 }, { group: 0, station: 63 }, { station: 5 }];
  expect(addrs.sort(compareVumoAddrs).map(vumoAddrToString)).toEqual(["--:05", "00:63", "01:--", "01:01"]);
});
