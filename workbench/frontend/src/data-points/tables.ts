import type { VumoDevice } from "@/vumo/VumoDevices";
import KV3 from "./defs/KV3.json";
import LG1 from "./defs/LG1.json";
import N27 from "./defs/N27.json";
import N45 from "./defs/N45.json";
import QX2_0_004 from "./defs/QX2-0_004.json";
import QX2_0_108 from "./defs/QX2-0_108.json";
import QX2_0_109 from "./defs/QX2-0_109.json";
import QX2_1_004 from "./defs/QX2-1_004.json";
import QX2_1_015 from "./defs/QX2-1_015.json";
import QX2_1_021 from "./defs/QX2-1_021.json";
import QX2_1_022 from "./defs/QX2-1_022.json";
import QX2_1_108 from "./defs/QX2-1_108.json";
import QX2_1_109 from "./defs/QX2-1_109.json";
import QX3_1 from "./defs/QX3-1.json";
import QX3_2 from "./defs/QX3-2.json";
import QX3_3 from "./defs/QX3-3.json";
import T03 from "./defs/T03.json";
import VR2 from "./defs/VR2.json";
import type { DataPoint } from "./schema";

// The build validates each document and compiles it into a table (tools/dataPointTables.ts).
const tables = {
  KV3: KV3.dataPoints,
  VR2: VR2.dataPoints,
  LG1: LG1.dataPoints,
  N45: N45.dataPoints,
  N27: N27.dataPoints,
  T03: T03.dataPoints,
  "QX3-1": QX3_1.dataPoints,
  "QX3-2": QX3_2.dataPoints,
  "QX3-3": QX3_3.dataPoints,
  "QX2-0_004": QX2_0_004.dataPoints,
  "QX2-0_108": QX2_0_108.dataPoints,
  "QX2-0_109": QX2_0_109.dataPoints,
  "QX2-1_004": QX2_1_004.dataPoints,
  "QX2-1_015": QX2_1_015.dataPoints,
  "QX2-1_021": QX2_1_021.dataPoints,
  "QX2-1_022": QX2_1_022.dataPoints,
  "QX2-1_108": QX2_1_108.dataPoints,
  "QX2-1_109": QX2_1_109.dataPoints,
} satisfies Record<VumoDevice, object>;

type Table = (typeof tables)[VumoDevice];
type KeysOf<T, Shape = unknown> = T extends unknown
  ? { [K in keyof T]: T[K] extends Shape ? K : never }[keyof T]
  : never;
type ValueNamesOf<T, Key extends string> = T extends Record<Key, { values: infer Values }> ? keyof Values : never;

export type DataPointKey = KeysOf<Table>;
export type EnumDataPointKey = KeysOf<Table, { values: object }>;
export type DataPointEnumValue<Key extends EnumDataPointKey> = ValueNamesOf<Table, Key>;

/** Each device option's data points, in the order of its document. */
export const moduleDataPoints = tables as Record<VumoDevice, object> as Readonly<
  Record<VumoDevice, Readonly<Partial<Record<DataPointKey, DataPoint>>>>
>;
