import { expect, test } from "vitest";
import i18n from "@/i18n";
import {
  checkDeviceLists,
  getArticleId,
  getDefaultOption,
  getDeviceDisplayName,
  getModuleDamperNumbers,
  getOptions,
  getVariant,
  getVariants,
} from ".";

test("articles, variants and options lead to each other", () => {
  expect([getArticleId("QX2-1_015"), getVariant("QX2-1_015")]).toEqual(["QX2", "QX2-1"]);
  expect(getVariants("LG1")).toEqual([]);
  expect(getVariants("QX3")).toEqual(["QX3-1", "QX3-2", "QX3-3"]);
  expect(getOptions("QX2-0")).toEqual(["QX2-0_004", "QX2-0_108", "QX2-0_109"]);
  expect(getOptions("T03")).toEqual(["T03"]);
  expect([getDefaultOption("QX2"), getDefaultOption("QX2-1")]).toEqual(["QX2-0_004", "QX2-1_004"]);
  expect([getModuleDamperNumbers("QX2-0_108"), getModuleDamperNumbers("QX3-3")]).toEqual([[1, 2], [1]]);
});

test.each([
  [undefined, 1, 4, "UNKNOWN"],
  ["QX2", 1, 4, "VU:MOX"],
  ["QX2", 1, 21, "VU:MOX - 021"],
  ["QX2", 0, 0, "VU:BIX"],
  ["QX2", 5, undefined, "VU:MOX/BIX"],
  ["QX3", 0, 15, "VU:FAY - 015"],
  ["QX3", 1, undefined, "VU:FAY/FAY+/FAY PRO"],
  ["QX3", 3, undefined, "VU:FAY PRO"],
  ["N45", undefined, 120, "VU:PELVIO"],
  ["KV2", undefined, undefined, "VU:LUMIFEX"],
  ["QX1", 2, 9, "QX1"],
  ["AB7", 2, 9, "UNKNOWN (AB7-2:009)"],
  ["constructor", 0, 4, "UNKNOWN (constructor)"],
])("type %s, variant %s, option %s is shown as %s", (type, variant, option, name) => {
  expect(getDeviceDisplayName(type, variant, option, i18n.getFixedT("en"))).toBe(name);
});

test.each([
  [["A", "B"], ["A-1"], ["A-1"], "Article ID: B missing in variants"],
  [["A"], ["A-1", "A-2"], ["A-1"], "Variant: A-2 missing in options"],
  [["A"], ["A"], ["A", "A"], "Duplicate option: A"],
])("the lists %j, %j and %j are refused", (articleIds, variants, options, message) => {
  expect(() => checkDeviceLists(articleIds, variants, options)).toThrow(message);
});
