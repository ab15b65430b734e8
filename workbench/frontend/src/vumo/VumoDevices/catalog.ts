import * as z from "zod";
import type { DamperModule, VumoDevice } from "./identifiers";

const count = z.int().nonnegative();

export const VumoDeviceInfoSchema = z
  .object({
    dispName: z.string(),
    /** The product code by which a project file names the option. */
    hazeEditorProductName: z.string(),
    hazeEditorHintText: z.string(),
    /** English, then optionally "{$SVE}" and Swedish. */
    hazeEditorHelpText: z.string(),
    io: z.object({ selectable: count, inputs: count, outputs: count, relays: count }).readonly().optional(),
    dampers: count.optional(),
    isReleased: z.boolean(),
  })
  .readonly();
export type VumoDeviceInfo = z.infer<typeof VumoDeviceInfoSchema>;

type Catalog = {
  readonly [Device in VumoDevice]: VumoDeviceInfo & (Device extends DamperModule ? { dampers: 1 | 2 } : unknown);
};

/** The editor's texts are written into project files, so they stay exactly as they are, slips included. */
export const vumoDevices: Catalog = {
  "QX2-0_004": {
    dispName: "VU:BIX",
    hazeEditorProductName: "8QX2:004",
    hazeEditorHintText: "VU:BIX (2 Dampers)",
    hazeEditorHelpText:
      "Module for two dampers, detector connection and alarm output" +
      "{$SVE}Spjällmodul för två spjäll och anslutning av detektor samt separat larmutgång",
    dampers: 2,
    isReleased: true,
  },
  "QX2-0_108": {
    dispName: "VU:BIX - 108",
    hazeEditorProductName: "8QX2:108",
    hazeEditorHintText: "VU:BIX - 108 (2 Dampers, 2 Analog in)",
    hazeEditorHelpText:
      "Module for two dampers, two analog in and alarm output" +
      "{$SVE}Spjällmodul för två spjäll och två analoga in samt separat larmutgång",
    dampers: 2,
    isReleased: true,
  },
  "QX2-0_109": {
    dispName: "VU:BIX - 109",
    hazeEditorProductName: "8QX2:109",
    hazeEditorHintText: "VU:BIX - 109 (2 Dampers, 1 Analog in)",
    hazeEditorHelpText:
      "Module for two dampers, detector connection, analog in and alarm output" +
      "{$SVE}Spjällmodul för två spjäll och anslutning av detektor, en analog in samt separat larmutgång",
    dampers: 2,
    isReleased: true,
  },
  "QX2-1_004": {
    dispName: "VU:MOX",
    hazeEditorProductName: "8QX2-1:004",
    hazeEditorHintText: "VU:MOX (1 Damper)",
    hazeEditorHelpText:
      "Module for one damper and detector connection{$SVE}Spjällmodul för ett spjäll och anslutning av detektor",
    dampers: 1,
    isReleased: true,
  },
  "QX2-1_015": {
    dispName: "VU:MOX - 015",
    hazeEditorProductName: "8QX2-1:015",
    hazeEditorHintText: "VU:MOX (1 Damper, Ext button)",
    hazeEditorHelpText:
      "Module for one damper and external button with timer function" +
      "{$SVE}Spjällmodul för ett spjäll och anslutning av knapp med timerfunktion",
    dampers: 1,
    isReleased: true,
  },
  "QX2-1_021": {
    dispName: "VU:MOX - 021",
    hazeEditorProductName: "8QX2-1:021",
    hazeEditorHintText: "VU:MOX (1 Damper, 1 Analog in, regulation)",
    hazeEditorHelpText:
      "Module for one damper, detector connection, and analog in. Can regulate on pressure." +
      "{$SVE}Spjällmodul för ett spjäll, anslutning av detektor och en analog in. Kan reglera på tryck.",
    dampers: 1,
    isReleased: true,
  },
  "QX2-1_022": {
    dispName: "VU:MOX - 022",
    hazeEditorProductName: "8QX2-1:022",
    hazeEditorHintText: "VU:MOX (1 Damper, 1 Analog in)",
    hazeEditorHelpText:
      "Module for one damper, detector connection, and analog in." +
      "{$SVE}Spjällmodul för ett spjäll, anslutning av detektor och en analog in.",
    dampers: 1,
    isReleased: true,
  },
  "QX2-1_108": {
    dispName: "VU:MOX - 108",
    hazeEditorProductName: "8QX2-1:108",
    hazeEditorHintText: "VU:MOX - 108 (1 Damper, 2 Analog in)",
    hazeEditorHelpText:
      "Module for one damper, two analog in and alarm output" +
      "{$SVE}Spjällmodul för ett spjäll och två analoga in samt separat larmutgång",
    dampers: 1,
    isReleased: true,
  },
  "QX2-1_109": {
    dispName: "VU:MOX - 109",
    hazeEditorProductName: "8QX2-1:109",
    hazeEditorHintText: "VU:MOX - 109 (1 Damper, 1 Analog in)",
    hazeEditorHelpText:
      "Module for one damper, detector connection, analog in and alarm output" +
      "{$SVE}Spjällmodul för ett spjäll och anslutning av detektor, en analog in samt separat larmutgång",
    dampers: 1,
    isReleased: true,
  },
  "QX3-1": {
    dispName: "VU:FAY",
    hazeEditorProductName: "8QX3-1",
    hazeEditorHintText: "VU:FAY (1 Damper)",
    hazeEditorHelpText:
      "Module for one damper, detector connection and alarm output" +
      "{$SVE}Spjällmodul för ett spjäll och anslutning av detektor samt separat larmutgång",
    dampers: 1,
    isReleased: false,
  },
  "QX3-2": {
    dispName: "VU:FAY+",
    hazeEditorProductName: "8QX3-2",
    hazeEditorHintText: "VU:FAY+ (2 Dampers)",
    hazeEditorHelpText:
      "Module for two dampers, detector connection and alarm output" +
      "{$SVE}Spjällmodul för två spjäll och anslutning av detektor samt separat larmutgång",
    dampers: 2,
    isReleased: false,
  },
  "QX3-3": {
    dispName: "VU:FAY PRO",
    hazeEditorProductName: "8QX3-3",
    hazeEditorHintText: "VU:FAY PRO (1 Damper, Display)",
    hazeEditorHelpText:
      "Module for single damper with display and advanced capabilites" +
      "{$SVE}Spjällmodul för ett spjäll med skärm och avancerade funktioner",
    dampers: 1,
    isReleased: false,
  },
  KV3: {
    dispName: "VU:LUMIFEX",
    hazeEditorProductName: "",
    hazeEditorHintText: "",
    hazeEditorHelpText: "",
    isReleased: true,
  },
  VR2: {
    dispName: "VU:KORVEN",
    hazeEditorProductName: "",
    hazeEditorHintText: "",
    hazeEditorHelpText: "",
    isReleased: true,
  },
  LG1: {
    dispName: "VU:PELVA",
    hazeEditorProductName: "8LG1",
    hazeEditorHintText: "VU:PELVA (4x DI/DO)",
    hazeEditorHelpText: "VUMO 4 DI/DO",
    io: { selectable: 4, inputs: 0, outputs: 0, relays: 0 },
    isReleased: true,
  },
  N45: {
    dispName: "VU:PELVIO",
    hazeEditorProductName: "8N45",
    hazeEditorHintText: "VUMO 7 DO, 14 DI",
    hazeEditorHelpText: "VU:PELVIO (14x DI, 7x DO)",
    io: { selectable: 0, inputs: 14, outputs: 7, relays: 0 },
    isReleased: true,
  },
  N27: {
    dispName: "VU:DORANIO",
    hazeEditorProductName: "8N27",
    hazeEditorHintText: "VU:DORANIO (64x DI/DO)",
    hazeEditorHelpText: "VUMO 64 DI/DO",
    io: { selectable: 64, inputs: 0, outputs: 0, relays: 0 },
    isReleased: true,
  },
  T03: {
    dispName: "VU:SAVIO",
    hazeEditorProductName: "VUMO-T03",
    hazeEditorHintText: "VU:SAVIO (4x DI/DO, 4x Relays)",
    hazeEditorHelpText: "I/O module with 4 DI/DO and 4 Relays",
    io: { selectable: 4, inputs: 0, outputs: 0, relays: 4 },
    isReleased: true,
  },
};

/** Whether a unit of the option may have a group address other than 0. */
export function supportsGroup(device: VumoDevice): boolean {
  return device !== "N45" && device !== "N27";
}

export function getModuleDamperCount(device: DamperModule): 1 | 2 {
  return vumoDevices[device].dampers;
}

export function getModuleDamperNumbers(device: DamperModule): (1 | 2)[] {
  return getModuleDamperCount(device) === 1 ? [1] : [1, 2];
}
