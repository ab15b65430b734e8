import * as z from "zod";

// A product is named on three levels: article (QX2), variant (QX2-1) and option (QX2-1_015). Each name begins with
// the one above it, and a level without subdivisions repeats the name.

export const deviceArticleIds = ["KV3", "VR2", "LG1", "N45", "N27", "T03", "QX3", "QX2"] as const;
export type DeviceArticleId = (typeof deviceArticleIds)[number];

export const deviceVariants = [
  "KV3",
  "VR2",
  "LG1",
  "N45",
  "N27",
  "T03",
  "QX3-1",
  "QX3-2",
  "QX3-3",
  "QX2-0",
  "QX2-1",
] as const;
export type DeviceVariant = (typeof deviceVariants)[number];

export const ioModules = ["LG1", "N45", "N27", "T03"] as const;
export const IoModuleSchema = z.enum(ioModules);
export type IoModule = (typeof ioModules)[number];

export const qx2Modules = [
  "QX2-0_004",
  "QX2-0_108",
  "QX2-0_109",
  "QX2-1_004",
  "QX2-1_015",
  "QX2-1_021",
  "QX2-1_022",
  "QX2-1_108",
  "QX2-1_109",
] as const;

export const damperModules = ["QX3-1", "QX3-2", "QX3-3", ...qx2Modules] as const;
export type DamperModule = (typeof damperModules)[number];

export const deviceOptions = ["KV3", "VR2", ...ioModules, ...damperModules] as const;
export const VumoDeviceSchema = z.enum(deviceOptions);
export type VumoDevice = (typeof deviceOptions)[number];

export function getArticleId(device: VumoDevice): DeviceArticleId {
  const articleId = deviceArticleIds.find((candidate) => device.startsWith(candidate));
  if (!articleId) {
    throw new Error(`${device}s articleId not found`);
  }
  return articleId;
}

export function getVariant(device: VumoDevice): DeviceVariant {
  const variant = deviceVariants.find((candidate) => device.startsWith(candidate));
  if (!variant) {
    throw new Error(`${device}s variant not found`);
  }
  return variant;
}

/** Empty for an article that is its own variant. */
export function getVariants(articleId: DeviceArticleId): DeviceVariant[] {
  return deviceVariants.filter((variant) => variant.startsWith(`${articleId}-`));
}

/** Never empty: `checkDeviceLists` sees to that. */
export function getOptions(product: DeviceArticleId | DeviceVariant): [VumoDevice, ...VumoDevice[]] {
  return deviceOptions.filter((option) => option.startsWith(product)) as [VumoDevice, ...VumoDevice[]];
}

export function getDefaultOption(product: DeviceArticleId | DeviceVariant): VumoDevice {
  return getOptions(product)[0];
}

export function isDamperModule(device: string): device is DamperModule {
  return damperModules.some((candidate) => candidate === device);
}

export function isIoModule(device: string): device is IoModule {
  return ioModules.some((candidate) => candidate === device);
}

/** Throws unless every name leads on to the level below it and no list repeats a name. */
export function checkDeviceLists(
  articleIds: readonly string[],
  variants: readonly string[],
  options: readonly string[],
): void {
  const levels = [
    { label: "Article ID", names: articleIds, below: variants, belowLabel: "variants" },
    { label: "Variant", names: variants, below: options, belowLabel: "options" },
  ];
  for (const { label, names, below, belowLabel } of levels) {
    const deadEnd = names.find((name) => !below.some((candidate) => candidate.startsWith(name)));
    if (deadEnd) {
      throw new Error(`${label}: ${deadEnd} missing in ${belowLabel}`);
    }
  }
  for (const [label, names] of Object.entries({ "article ID": articleIds, variant: variants, option: options })) {
    const duplicate = names.find((name, index) => names.indexOf(name) !== index);
    if (duplicate) {
      throw new Error(`Duplicate ${label}: ${duplicate}`);
    }
  }
}

if (import.meta.env.DEV) {
  checkDeviceLists(deviceArticleIds, deviceVariants, deviceOptions);
}
