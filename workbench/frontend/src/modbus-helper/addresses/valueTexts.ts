import type { TFunction } from "i18next";
import { dataPointKeyToTranslationKey, getDataPointDisplayName } from "@/data-points";
import type { ValueKey } from "./categories";
import { isFireCellKey } from "./fireCells";

export type ValueTexts = {
  name: string;
  /** Empty where the name says it all. */
  description: string;
};

export function getValueTexts(key: ValueKey, fireCell: number | undefined, t: TFunction): ValueTexts {
  if (isFireCellKey(key)) {
    const name = t(`modbus_helper.firecell_data_point.display_name.${key}`);
    return {
      name: fireCell === undefined ? name : `${name} ${fireCell}`,
      description: t(`modbus_helper.firecell_data_point.description.${key}`),
    };
  }
  const [textKey, numbers] = dataPointKeyToTranslationKey(key);
  const own = (table: string) => t(`modbus_helper.data_point.${table}.${textKey}`, { numbers, defaultValue: "" });
  return { name: own("display_name") || getDataPointDisplayName(key, t), description: own("description") };
}
