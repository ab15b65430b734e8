// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { expect, test, vi } from "vitest";
import { changeAppLanguage, languages } from "@/i18n";
import {
  availableDevices,
  centralUnits,
  getDataPointCategories,
  getValueKeys,
  type ValueKey,
} from "./addresses/categories";
import { dataPointToModbus, type ModbusAddress, type ModbusQuery, toUnitId } from "./addresses/dataPointToModbus";
import { ModbusHelper } from "./ModbusHelper";
import { parseSearchParams } from "./wizard/wizardState";

vi.mock("@/common/useProductSettings", () => ({ useProductSettings: () => undefined }));

const MODULE: ModbusQuery = { device: "QX2-1_004", format: "register", cachedStatus: false, unitId: 5, base: "1" };
const NO_CODES = { readCode: undefined, writeCode: undefined };

test.for<[ValueKey, Partial<ModbusQuery>, Partial<ModbusAddress>]>([
  ["statusFlagFire", {}, { unitId: 5, addresses: [33], bit: 1, readCode: 3, writeCode: undefined }],
  ["statusFlagFire", { base: "0" }, { addresses: [32] }],
  ["statusFlagFire", { base: undefined }, { addresses: "missingModbusBase" }],
  ["statusFlagFire", { format: "coil" }, { addresses: [514], bit: "noBitOffsetForCoil", readCode: 1 }],
  ["statusFlagFire", { cachedStatus: true }, { unitId: 60, addresses: [262], bit: 1 }],
  ["statusFlagFire", { unitId: undefined }, { unitId: "missingSlaveAddr", addresses: [33] }],
  ["statusFlagFire", { unitId: undefined, cachedStatus: true }, { unitId: 60, addresses: "missingSlaveAddr" }],
  ["commandRunFunctionTest", { format: "coil", cachedStatus: true }, { unitId: 5, addresses: [709], writeCode: 5 }],
  ["currentTemperature", {}, { addresses: [57], bit: "noBitOffsetForFullParam" }],
  ["currentTemperature", { format: "coil" }, { addresses: "readingFullParamAsCoil", ...NO_CODES }],
  ["analogOutputDamper1", { format: "coil" }, NO_CODES],
  ["digitalIo1Counter", { device: "T03" }, { addresses: [25, 26], writeCode: 6 }],
  ["fireCellSetFire", { device: "VR2", fireCell: 20 }, { addresses: [164], bit: 3 }],
  ["fireCellSetFire", { device: "VR2", fireCell: 20, format: "coil" }, { addresses: [2612] }],
  ["fireCellSetFire", { device: "VR2" }, { addresses: "missingFireCell", bit: "missingFireCell" }],
])("%s with %j", ([key, query, expected]) => {
  expect(dataPointToModbus(key, { ...MODULE, ...query })).toMatchObject(expected);
});

test("unit IDs run on through the groups", () => {
  const addresses = [{ group: 0, station: 5 }, { group: 61, station: 5 }, { group: 63, station: 63 }, { group: 0 }];
  expect(addresses.map(toUnitId)).toEqual([5, 69, 255, undefined]);
});

test("what is offered depends on device and central unit", () => {
  expect(getDataPointCategories("VR2").join()).toBe(
    "fireCellCommands,fireCellStatus,vr2IO,globalActions,serviceMode,busStatus",
  );
  expect(getValueKeys("commandBits", "QX2-1_004", "VR2")).not.toContain("commandExternalFire");
  expect(getValueKeys("commandBits", "QX2-1_004", "KV3")).toContain("commandExternalFire");
});

test.for(["page=result&centralUnit=VR2", "page=device", "page=other", "page=device&centralUnit=KV9"])(
  "the query %s starts over",
  (query) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(parseSearchParams(new URLSearchParams(query))).toEqual({ page: "centralUnit" });
    expect(error).toHaveBeenCalledWith(expect.stringContaining("Parse failure: "));
  },
);

test.for(languages)("every result has values and no raw key in %s", { timeout: 300_000 }, async (language) => {
  await changeAppLanguage(language);
  for (const centralUnit of centralUnits) {
    for (const device of availableDevices) {
      const { container } = render(
        <MemoryRouter initialEntries={[`/?page=result&centralUnit=${centralUnit}&device=${device}`]}>
          <ModbusHelper />
        </MemoryRouter>,
      );
      expect(container.querySelectorAll("tbody tr").length, device).toBeGreaterThan(4);
      expect(container.textContent, device).not.toMatch(/modbus_helper|data_point|common\.|\{\{/);
      cleanup();
    }
  }
});
