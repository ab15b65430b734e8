import type { TFunction } from "i18next";
import { vumoDevices } from "./catalog";
import { type DeviceVariant, getDefaultOption } from "./identifiers";

/** Option numbers that mean the standard product and are left out of its name. */
const STANDARD_OPTIONS = [0, 4];

const nameOf = (variant: DeviceVariant) => vumoDevices[getDefaultOption(variant)].dispName;

/** Type codes whose name depends on neither variant nor option. */
const plainNames = new Map(
  Object.entries({
    KV2: nameOf("KV3"),
    KV3: nameOf("KV3"),
    VR2: nameOf("VR2"),
    LG1: nameOf("LG1"),
    N45: nameOf("N45"),
    N27: nameOf("N27"),
    T03: nameOf("T03"),
    QX0: "QX0",
    QX1: "QX1",
    T01: "T01",
    LG2: "LG2",
    J32: "J32",
    U01: "VU:BRIXLINE",
    U02: "VU:Z-WIRE",
    W02: "VU:MOLTA",
    W03: "VU:RUNE",
    W30: "VU:HYLA",
    N12: "VU:VASTRIO",
    N48: "VU:MOLTIO",
    N49: "VU:TARVELIO",
  }),
);

/** Damper families, by the variant number that a unit reports. A plain VU:FAY reports 0, not 1. */
const families = new Map<string, { byVariant: Record<number, string>; otherwise: string }>([
  ["QX2", { byVariant: { 0: nameOf("QX2-0"), 1: nameOf("QX2-1") }, otherwise: "VU:MOX/BIX" }],
  [
    "QX3",
    { byVariant: { 0: nameOf("QX3-1"), 2: nameOf("QX3-2"), 3: nameOf("QX3-3") }, otherwise: "VU:FAY/FAY+/FAY PRO" },
  ],
]);

function optionSuffix(separator: string, option: number | undefined): string {
  return option === undefined || STANDARD_OPTIONS.includes(option) ? "" : separator + String(option).padStart(3, "0");
}

/** The product name for what a unit reports about itself. */
export function getDeviceDisplayName(
  deviceType: string | undefined,
  variant: number | undefined,
  option: number | undefined,
  t: TFunction,
): string {
  if (!deviceType) {
    return t("common.vumo.deviceDisplayName.unknownWitoutArticleId");
  }
  const family = families.get(deviceType);
  if (family) {
    const name = variant === undefined ? undefined : family.byVariant[variant];
    return (name ?? family.otherwise) + optionSuffix(" - ", option);
  }
  const device = deviceType + (variant ? `-${variant}` : "") + optionSuffix(":", option);
  return plainNames.get(deviceType) ?? t("common.vumo.deviceDisplayName.unknownWithDevice", { device });
}
