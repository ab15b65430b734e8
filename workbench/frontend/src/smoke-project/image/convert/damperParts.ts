import type { TFunction } from "i18next";
import { randomId } from "@/common/utils";
import { getModuleDamperNumbers } from "@/vumo/VumoDevices";
import { type Addon, type DamperDevice, type DamperModule, defaultAlarmName, defaultDamperName } from "../../model";
import type { DamperAlarmPointRecord } from "../decode/config";
import type { ModuleError, ModuleRecords } from "./moduleRecords";

/** An image describes a damper or alarm point once for each fire cell; a project does so once. */
function mergeAddon(
  records: DamperAlarmPointRecord[],
  part: "alarm" | "damper1" | "damper2",
  defaultName: string,
  errors: Set<ModuleError>,
): Addon {
  const subject = part === "alarm" ? "alarm" : "damper";
  const enabling = records.filter((record) => record.dapStruct[part]);
  if (enabling.length === 0) {
    return { id: randomId(), name: "", enabled: false };
  }
  if (enabling.length < records.length) {
    errors.add(`inconsistent_${subject}`);
  }
  const [name = defaultName, otherName] = new Set(enabling.map((record) => record[`${part}Id`]).filter(Boolean));
  if (otherName) {
    errors.add(`inconsistent_${subject}_name`);
  }
  return { id: randomId(), name, enabled: true };
}

export function convertDamperParts(
  device: DamperDevice,
  { address, damperRecords }: ModuleRecords,
  t: TFunction,
  errors: Set<ModuleError>,
): Pick<DamperModule, "alarm" | "dampers"> {
  if (damperRecords.length === 0) {
    errors.add("module_missing_in_com_list");
  }
  return {
    alarm: mergeAddon(damperRecords, "alarm", defaultAlarmName(address, t), errors),
    dampers: getModuleDamperNumbers(device).map((number) =>
      mergeAddon(damperRecords, `damper${number}`, defaultDamperName(address, number - 1, t), errors),
    ),
  };
}
