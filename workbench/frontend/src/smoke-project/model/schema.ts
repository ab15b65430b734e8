import * as z from "zod";
import { KorvenLanguageSchema, VumoAddrSchema } from "@/vumo/schemas";
import { InputActionSchema, OutputActionSchema } from "./actions";

export const DamperDeviceSchema = z.enum(["QX2-1_004", "QX2-0_004"]);
export type DamperDevice = z.infer<typeof DamperDeviceSchema>;
export const DAMPER_DEVICES = DamperDeviceSchema.options;

export const IoDeviceSchema = z.enum(["LG1", "N27", "N45", "T03"]);
export type IoDevice = z.infer<typeof IoDeviceSchema>;
export const IO_DEVICES = IoDeviceSchema.options;

export const SupportedDeviceSchema = z.enum([...DAMPER_DEVICES, ...IO_DEVICES]);
export type SupportedDevice = z.infer<typeof SupportedDeviceSchema>;
export const SUPPORTED_DEVICES = SupportedDeviceSchema.options;

export function isSupportedDeviceType(text: string): text is SupportedDevice {
  return SUPPORTED_DEVICES.some((device) => device === text);
}

export function isDamperDevice(text: string): text is DamperDevice {
  return DAMPER_DEVICES.some((device) => device === text);
}

/** In the order of their bits in a weekday mask. */
export const WeekdaySchema = z.enum(["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"]);
export type Weekday = z.infer<typeof WeekdaySchema>;
export const WEEKDAYS = WeekdaySchema.options;

/** "HH:mm". An image is read as "9:05" and a project file can give "24:00", so these pass too. */
export const TimeOfDaySchema = z.string().regex(/^(([01]?\d|2[0-3]):[0-5]\d|24:00)$/);

export const FunctionTestSettingsSchema = z.discriminatedUnion("option", [
  z.object({
    option: z.literal("weekly_schedule"),
    selectedDays: z.array(WeekdaySchema),
    selectedTime: TimeOfDaySchema,
  }),
  z.object({ option: z.literal("modbus_input") }),
]);
export type FunctionTestSettings = z.infer<typeof FunctionTestSettingsSchema>;

export const FireCellSchema = z.object({
  id: z.number(),
  name: z.string(),
  functionTestSettings: FunctionTestSettingsSchema,
});
export type FireCell = z.infer<typeof FireCellSchema>;

/** A damper or an alarm point of a damper module. */
export const AddonSchema = z.object({ id: z.string(), name: z.string(), enabled: z.boolean() });
export type Addon = z.infer<typeof AddonSchema>;

const connectionFields = {
  id: z.string(),
  /** Counted from 1 among the module's connections of the same type. */
  position: z.int().positive(),
  name: z.string(),
  associatedFirecellIds: z.array(z.number()),
};
const bit = z.int().min(0).max(15);
const inputFields = { inputParameter: z.int().nonnegative(), inputBit: bit };
const outputFields = { outputParameter: z.int().nonnegative(), outputBit: bit };

export const ConnectionSchema = z.discriminatedUnion("type", [
  z.object({ type: z.literal("input"), ...connectionFields, ...inputFields, action: InputActionSchema }),
  z.object({ type: z.enum(["output", "relay"]), ...connectionFields, ...outputFields, action: OutputActionSchema }),
  z.object({
    type: z.literal("selectable"),
    ...connectionFields,
    ...inputFields,
    ...outputFields,
    action: z.union([InputActionSchema, OutputActionSchema]),
  }),
]);
/** A terminal of an I/O module; a "selectable" one is an input or an output, as its action decides. */
export type Connection = z.infer<typeof ConnectionSchema>;
export type ConnectionType = Connection["type"];

const moduleFields = {
  id: z.string(),
  /** Incomplete while no free address was found or the user is typing one. */
  address: VumoAddrSchema.partial(),
  /** Only a project file gives a module a name; no view shows it. */
  name: z.string(),
  description: z.string(),
};

export const DamperModuleSchema = z.object({
  type: z.literal("Damper"),
  ...moduleFields,
  deviceType: DamperDeviceSchema,
  dampers: z.array(AddonSchema),
  alarm: AddonSchema,
  associatedFirecells: z.array(z.number()),
});
export type DamperModule = z.infer<typeof DamperModuleSchema>;

export const IoModuleSchema = z.object({
  type: z.literal("IO"),
  ...moduleFields,
  deviceType: IoDeviceSchema,
  connections: z.array(ConnectionSchema),
});
export type IoModule = z.infer<typeof IoModuleSchema>;

export const UnkownIoModuleSchema = IoModuleSchema.extend({
  type: z.literal("unknownIo"),
  deviceType: z.array(IoDeviceSchema),
});
/** An I/O module read from an image that fits several models; the user has to pick one of them. */
export type UnkownIoModule = z.infer<typeof UnkownIoModuleSchema>;

export const ModuleSchema = z.discriminatedUnion("type", [DamperModuleSchema, IoModuleSchema, UnkownIoModuleSchema]);
export type Module = z.infer<typeof ModuleSchema>;

export const Do4Schema = z.object({
  fire: z.boolean(),
  functionTest: z.boolean(),
  nightMode: z.boolean(),
  sumAlarm: z.boolean(),
});
/** The states during which the central unit's digital output 4 is on. */
export type Do4 = z.infer<typeof Do4Schema>;
export const DO4_OFF: Do4 = { fire: false, functionTest: false, nightMode: false, sumAlarm: false };

export const ProjectSettingsSchema = z.object({
  projectName: z.string(),
  /** In seconds; 0 turns the watchdog off. */
  watchdogTimeout: z.int().min(0).max(60).optional(),
  pin: z.string(),
  language: KorvenLanguageSchema,
  do4: Do4Schema.default(DO4_OFF),
  /** Seconds between the function tests of the dampers in one fire cell. */
  interval: z.int().min(0).max(250),
});
export type ProjectSettings = z.infer<typeof ProjectSettingsSchema>;

export const ProjectSchema = z.object({
  modules: z.array(ModuleSchema),
  fireCells: z.array(FireCellSchema),
  settings: ProjectSettingsSchema,
});
export type Project = z.infer<typeof ProjectSchema>;

export const ParameterValueSchema = z.int().min(0).max(0xffff);

/**
 * What the readers hand on. Other programs store longer times than this one offers; such a project still opens, and
 * `getValidationError` then leads the user to a watchdog that is out of range.
 */
export const ImportedProjectSchema = ProjectSchema.extend({
  settings: ProjectSettingsSchema.extend({ watchdogTimeout: ParameterValueSchema, interval: ParameterValueSchema }),
});
