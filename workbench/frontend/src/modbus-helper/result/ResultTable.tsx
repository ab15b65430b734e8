import { useTranslation } from "react-i18next";
import { Table, Tooltip } from "@/components";
import { RichText } from "@/i18n/RichText";
import { vumoDevices } from "@/vumo/VumoDevices";
import { getDataPointCategories } from "../addresses/categories";
import { DataPointTableCategory } from "./DataPointTableCategory";
import type { ResultSettings } from "./settings";
import styles from "./table.module.css";

export function ResultTable({ settings }: { settings: ResultSettings }) {
  const { t } = useTranslation();
  const { device, centralUnit, format, bitFormat } = settings;
  const names = { module: vumoDevices[device].dispName, central: vumoDevices[centralUnit].dispName };
  return (
    <Table className={styles.table} data-format={format}>
      <caption>
        <RichText textKey="modbus_helper.modbus_values" values={names} />
      </caption>
      <thead>
        <tr>
          <th>
            <Tooltip content={t("modbus_helper.value_description")}>{t("modbus_helper.value")}</Tooltip>
          </th>
          <th>
            <Tooltip content={t("modbus_helper.unit_id_description")}>{t("modbus_helper.unit_id")}</Tooltip>
          </th>
          <th>{t(`modbus_helper.${format}`)}</th>
          <th>{format === "register" && t(bitFormat === "bitmask" ? "modbus_helper.bitmask" : "modbus_helper.bit")}</th>
          <th colSpan={2} />
        </tr>
      </thead>
      {getDataPointCategories(device).map((category) => (
        <DataPointTableCategory key={category} category={category} settings={settings} />
      ))}
    </Table>
  );
}
