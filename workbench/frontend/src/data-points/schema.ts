import * as z from "zod";

const natural = z.int().nonnegative();
const word = natural.max(0xffff);
/** Bit 0 is the least significant one. */
const bit = natural.max(15);

const FullParamSchema = z.object({ type: z.literal("fullParam"), param: natural });
const PartialParamSchema = z.object({
  type: z.literal("partialParam"),
  param: natural,
  bit,
  bitLength: z.int().min(1).max(15),
});
const MultiParamSchema = z.object({ type: z.literal("multiParam"), param: natural, paramLength: natural.max(16) });
const BitSchema = z.object({ type: z.literal("bit"), param: natural, bit });

export const UnitSchema = z.enum(["seconds", "celsius", "ampere", "volt", "pascal", "percent", "cubicMetersPerSecond"]);
export type Unit = z.infer<typeof UnitSchema>;

const common = {
  /** The module accepts writes of the data point over the bus. */
  vumoWritable: z.boolean(),
  description: z.string().optional(),
  introducedFw: z.string().optional(),
  introducedPlc: z.string().optional(),
  override: z.string().optional(),
  extern: z.string().optional(),
};

const NumberDataPointSchema = z.object({
  type: z.enum(["unsigned", "signed"]),
  param: z.discriminatedUnion("type", [FullParamSchema, PartialParamSchema, MultiParamSchema]),
  ...common,
  defaultValue: natural,
  unit: UnitSchema.nullable(),
  maxValue: natural.optional(),
  minValue: natural.optional(),
  scale: z.number().optional(),
  offset: z.number().optional(),
});
export type NumberDataPoint = z.infer<typeof NumberDataPointSchema>;

const BoolDataPointSchema = z.object({
  type: z.literal("bool"),
  param: BitSchema,
  ...common,
  defaultValue: z.boolean(),
});
export type BoolDataPoint = z.infer<typeof BoolDataPointSchema>;

export const DataPointSchema = z.discriminatedUnion("type", [
  NumberDataPointSchema,
  BoolDataPointSchema,
  z.object({ type: z.literal("ansiString"), param: MultiParamSchema, ...common, defaultValue: z.string() }),
  z.object({
    type: z.literal("enum"),
    param: z.discriminatedUnion("type", [FullParamSchema, PartialParamSchema]),
    ...common,
    defaultValue: word,
    values: z.record(z.string(), z.number()),
  }),
  z.object({ type: z.enum(["date", "time"]), param: FullParamSchema, ...common, defaultValue: word }),
  z.object({
    type: z.literal("specialFunction"),
    param: FullParamSchema,
    ...common,
    vumoWritable: z.literal(true),
    value: natural,
  }),
]);
/** What some bits or parameters of a module mean: a definition, not a live value. */
export type DataPoint = z.infer<typeof DataPointSchema>;

export const ModuleDefinitionSchema = z.object({
  ramSize: natural,
  eepromSize: natural,
  schemaVersion: z.literal("vumoV1"),
  dataPoints: z.record(z.string(), DataPointSchema),
});
export type ModuleDefinition = z.infer<typeof ModuleDefinitionSchema>;
