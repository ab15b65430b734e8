import { useTranslation } from "react-i18next";
import { Checkbox, Radio } from "@/components";
import { FUNCTION_TEST_OPTIONS, type FunctionTestSettings, WEEKDAYS, type Weekday } from "@/smoke-project/model";
import styles from "./FunctionTestDialog.module.css";
import { TimeField } from "./TimeField";

/** The dialog keeps days and time also while the input option is chosen. */
export type Schedule = { option: FunctionTestSettings["option"]; selectedDays: Weekday[]; selectedTime: string };

export function ScheduleChoice({ schedule, onChange }: { schedule: Schedule; onChange: (schedule: Schedule) => void }) {
  const { t } = useTranslation();
  const { selectedDays, selectedTime } = schedule;
  const disabled = schedule.option !== "weekly_schedule";

  function tick(day: Weekday, ticked: boolean) {
    const days = ticked ? [...selectedDays, day] : selectedDays.filter((other) => other !== day);
    onChange({ ...schedule, selectedDays: days });
  }

  return (
    <div className={styles.choice}>
      {FUNCTION_TEST_OPTIONS.map(({ value: option, labelKey }) => (
        <Radio
          key={option}
          name="function-test"
          checked={schedule.option === option}
          onChange={() => onChange({ ...schedule, option })}
        >
          {t(labelKey)}
        </Radio>
      ))}
      <div className={styles.week}>
        {WEEKDAYS.map((day) => (
          <Checkbox
            key={day}
            disabled={disabled}
            checked={selectedDays.includes(day)}
            onChange={(event) => tick(day, event.target.checked)}
          >
            {t(`common.day.${day}`)}
          </Checkbox>
        ))}
        <label htmlFor="function-test-time" className={styles.time} data-disabled={disabled}>
          {t("smoke_configurator.function_test_settings_cfg.time")}:
          <TimeField
            id="function-test-time"
            className={styles.timeField}
            disabled={disabled}
            value={selectedTime}
            onChange={(time) => onChange({ ...schedule, selectedTime: time })}
          />
        </label>
      </div>
    </div>
  );
}
