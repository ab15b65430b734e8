import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Icons } from "@/components";
import { isDamperModule } from "@/vumo/VumoDevices";
import { type Category, getValueKeys, type ValueKey } from "../addresses/categories";
import type { ModbusFormat } from "../addresses/dataPointToModbus";
import { isFireCellKey } from "../addresses/fireCells";
import { DataPointTableRow, EyeButton } from "./DataPointTableRow";
import type { ResultSettings } from "./settings";
import styles from "./table.module.css";

const COLUMN_COUNT = 6;

function CachedStatusNote({ format }: { format: ModbusFormat }) {
  const { t } = useTranslation();
  return (
    <tr>
      <td colSpan={COLUMN_COUNT} className={styles.note}>
        <p>
          <Icons.Information size={16} />
          {t(`modbus_helper.vu_korven_status_bits_silent_info.${format}`)}
        </p>
        {format === "coil" && (
          <p className={styles.warning}>
            <Icons.Warning size={16} />
            {t("modbus_helper.vu_korven_status_bits_silent_info.coil_warning")}
          </p>
        )}
      </td>
    </tr>
  );
}

function HiddenValues({ count, onShow }: { count: number; onShow: () => void }) {
  const { t } = useTranslation();
  return (
    <tr>
      <td colSpan={COLUMN_COUNT}>
        <EyeButton hint={t("common.visualization.show_hidden")} onClick={onShow}>
          <Icons.Show size={16} />
          {t(count === 1 ? "common.visualization.hidden_value" : "common.visualization.hidden_values", {
            value: count,
          })}
        </EyeButton>
      </td>
    </tr>
  );
}

/** One block of the result table. The user can hide the values that are of no interest. */
export function DataPointTableCategory({ category, settings }: { category: Category; settings: ResultSettings }) {
  const { t } = useTranslation();
  const { device, centralUnit, fireCells, cachedStatus } = settings;
  const [hidden, setHidden] = useState<ValueKey[]>([]);
  const keys = getValueKeys(category, device, centralUnit);
  if (keys.length === 0) {
    return null;
  }
  const allHidden = hidden.length === keys.length;
  const isCached = cachedStatus && category === "statusBits" && centralUnit === "VR2" && isDamperModule(device);
  const rows = keys
    .filter((key) => !hidden.includes(key))
    .flatMap((key) =>
      (isFireCellKey(key) && fireCells.length > 0 ? fireCells : [undefined]).map((fireCell) => ({ key, fireCell })),
    );

  return (
    <tbody>
      <tr className={styles.category}>
        <th colSpan={COLUMN_COUNT - 1}>{t(`modbus_helper.category_displayname.${category}`)}</th>
        <td>
          <EyeButton
            hint={allHidden ? t("common.visualization.show_group") : t("common.visualization.hide_group")}
            onClick={() => setHidden(allHidden ? [] : keys)}
          >
            {allHidden ? <Icons.Show size={16} /> : <Icons.Hide size={16} />}
          </EyeButton>
        </td>
      </tr>
      {isCached && !allHidden && <CachedStatusNote format={settings.format} />}
      {rows.map(({ key, fireCell }) => (
        <DataPointTableRow
          key={`${key}/${fireCell}`}
          valueKey={key}
          fireCell={fireCell}
          settings={settings}
          onHide={() => setHidden([...hidden, key])}
        />
      ))}
      {hidden.length > 0 && <HiddenValues count={hidden.length} onShow={() => setHidden([])} />}
    </tbody>
  );
}
