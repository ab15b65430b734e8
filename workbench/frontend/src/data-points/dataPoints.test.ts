import { expect, test } from "vitest";
import i18n from "@/i18n";
import { deviceOptions } from "@/vumo/VumoDevices";
import {
  type DataPointKey,
  dataPointKeyToTranslationKey,
  formatDataPointValue,
  getAllDataPointInParam,
  getDataPointDisplayName,
  getDataPointParamMask,
  getDataPointsInParam,
  getDataPointUnsafe,
  getParamsForDataPoint,
  isDataPointKey,
  moduleDataPoints,
  type NumberDataPoint,
  paramValueToDataPointValue,
  paramValueToEnumValue,
} from ".";

const t = i18n.getFixedT("en");

test.each(deviceOptions)("no two data points of %s share a bit, special functions aside", (device) => {
  const taken = new Map<number, number>();
  for (const [key, dataPoint] of Object.entries(moduleDataPoints[device])) {
    for (const param of dataPoint.type === "specialFunction" ? [] : getParamsForDataPoint(dataPoint)) {
      const mask = getDataPointParamMask(param, dataPoint);
      expect((taken.get(param) ?? 0) & mask, key).toBe(0);
      taken.set(param, (taken.get(param) ?? 0) | mask);
    }
  }
});

test("data points are found by parameter and mask", () => {
  expect(getDataPointsInParam(0, "QX2-1_004")).toEqual(["reboot", "groupAddress", "baudrate", "datamodeDisabled"]);
  expect(getDataPointsInParam(0, "QX2-1_004", 0x0f00)).toEqual(["baudrate"]);
  expect(getDataPointsInParam(271, "LG1")).toEqual(["plcName"]);
  expect(getDataPointsInParam(304, "LG1")).toEqual([]);
  expect(getAllDataPointInParam(8, 0x0010)).toEqual([
    ["digitalOutput5", "N45"],
    ["digitalIo53", "N27"],
    ["digitalOutputRelay1", "T03"],
  ]);
  expect(["ledOk", "toString", 5].map(isDataPointKey)).toEqual([true, false, false]);
  expect(() => getDataPointUnsafe("KV3", "ledOk")).toThrow('Data point "ledOk" does not exist for "KV3"');
});

test.each<[NumberDataPoint["type"], NumberDataPoint["param"], number, number | undefined]>([
  ["unsigned", { type: "partialParam", param: 7, bit: 8, bitLength: 4 }, 0xf7ff, 7],
  ["unsigned", { type: "partialParam", param: 7, bit: 0, bitLength: 6 }, 0x013f, 63],
  ["unsigned", { type: "fullParam", param: 7 }, 0xfff6, 65526],
  ["signed", { type: "fullParam", param: 7 }, 0xfff6, -10],
  ["signed", { type: "partialParam", param: 7, bit: 4, bitLength: 4 }, 0x0080, -8],
  ["signed", { type: "partialParam", param: 7, bit: 4, bitLength: 4 }, 0xff70, 7],
  ["unsigned", { type: "fullParam", param: 8 }, 1, undefined],
  ["unsigned", { type: "multiParam", param: 7, paramLength: 2 }, 1, undefined],
])("a %s at %j reads parameter 7 = %i as %s", (type, param, paramValue, expected) => {
  const dataPoint = { type, param, vumoWritable: false, defaultValue: 0, unit: null };
  expect(paramValueToDataPointValue(7, paramValue, dataPoint)).toBe(expected);
});

test.each<[DataPointKey, number, string]>([
  ["stationAddress", 0x0500, "05"],
  ["watchdogTimeout", 0x00ff, "off"],
  ["watchdogTimeout", 0x0a00, "10s"],
  ["currentTemperature", 0xfff6, "-1°C"],
  ["currentTemperature", 3, "0.3°C"],
  ["statusFlagFire", 0x0002, "on"],
  ["statusFlagFire", 0xfffd, "off"],
])("%s in the value %i is shown as %s", (key, paramValue, text) => {
  const dataPoint = getDataPointUnsafe("QX2-1_004", key) as NumberDataPoint;
  const value = paramValueToDataPointValue(dataPoint.param.param, paramValue, dataPoint);
  expect(formatDataPointValue(key, dataPoint, value ?? "?", t)).toBe(text);
});

test("enumerations and numbered data points get their texts", () => {
  expect(paramValueToEnumValue(0x2705, "baudrate", "LG1", t)).toBe("4800");
  expect(paramValueToEnumValue(0x0400, "analogInputType", "QX2-1_015", t)).toBe("2 to 10V");
  expect(paramValueToEnumValue(0x0f00, "baudrate", "LG1", t)).toBeUndefined();
  expect(paramValueToEnumValue(1, "variant", "LG1", t)).toBeUndefined();
  expect(dataPointKeyToTranslationKey("digitalOutput16Shorted")).toEqual(["digitalOutput#Shorted", [16]]);
  expect(getDataPointDisplayName("digitalOutput16Shorted", t)).toBe("Digital output 16 shorted");
});
