import type { TFunction } from "i18next";
import { useTranslation } from "react-i18next";
import { Checkbox } from "@/components";
import { type FireCell, type FunctionTestSettings, WEEKDAYS } from "@/smoke-project/model";
import styles from "./FunctionTestDialog.module.css";

function describe(settings: FunctionTestSettings, t: TFunction): string {
  if (settings.option === "modbus_input") {
    return t("smoke_configurator.function_test_settings_cfg.modbus_digital_input");
  }
  const days = WEEKDAYS.filter((day) => settings.selectedDays.includes(day)).map((day) => ` ${t(`common.day.${day}`)}`);
  const kind = t("smoke_configurator.function_test_settings_cfg.weekly_schedule");
  return `${kind}: ${settings.selectedTime}. ${days.join(",")}`;
}

type FireCellSelectionProps = { fireCells: FireCell[]; selected: number[]; onChange: (selected: number[]) => void };

/** The fire cells in use, each with the function test that it has now. */
export function FireCellSelection({ fireCells, selected, onChange }: FireCellSelectionProps) {
  const { t } = useTranslation();
  return (
    <>
      <div className={styles.listHeading}>
        <h3>{t("component.firecell.select_one")}: </h3>
        <Checkbox onChange={(event) => onChange(event.target.checked ? fireCells.map(({ id }) => id) : [])}>
          {t("component.firecell.all")}
        </Checkbox>
      </div>
      <ul className={styles.cells}>
        {fireCells.map(({ id, functionTestSettings }) => (
          <li key={id}>
            <Checkbox
              checked={selected.includes(id)}
              onChange={(event) =>
                onChange(event.target.checked ? [...selected, id] : selected.filter((other) => other !== id))
              }
            >
              {t("component.firecell.one")} #{id}
            </Checkbox>
            <span className={styles.present}>{describe(functionTestSettings, t)}</span>
          </li>
        ))}
      </ul>
    </>
  );
}
