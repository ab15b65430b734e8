import { readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { moduleDataPoints } from "@/data-points";
import { deviceOptions } from "@/vumo/VumoDevices";
import { generateTable } from "./dataPointTables.ts";
import { provisionalLocationsPage } from "./provisionalLocations.ts";

function readDocument(device: string): string {
  return readFileSync(new URL(`../src/data-points/defs/${device}.json`, import.meta.url), "utf8");
}

test("the pages get the generated tables, not the raw documents", () => {
  expect(readDocument("T03")).toContain("provisional");
  expect(JSON.stringify(moduleDataPoints)).not.toContain("provisional");
});

test.each([
  ['"vumoV1"', '"vumoV2"', "schemaVersion"],
  ['"bitLength": 4', '"bitLength": 0', "baudrate.param.bitLength"],
  ['"bitLength": 4', '"bitLength": 16', "baudrate.param.bitLength"],
  ['"vumoWritable": true', '"vumoWritable": false', "reboot.vumoWritable"],
  [', "unit": null', "", "stationAddress.unit"],
  ['"defaultValue": 63', '"defaultValue": 6.3', "stationAddress.defaultValue"],
])("a document with %s changed to %s fails at %s", (sound, broken, path) => {
  expect(() => generateTable(readDocument("KV3").replace(sound, broken))).toThrow(path);
});

test("the page of provisional locations is up to date (scripts/npm run docs rewrites it)", async () => {
  const page = provisionalLocationsPage(deviceOptions.map((device) => [device, JSON.parse(readDocument(device))]));
  await expect(page).toMatchFileSnapshot("../../../docs/provisional_locations.md");
});
