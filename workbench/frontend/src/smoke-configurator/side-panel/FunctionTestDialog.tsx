import { useState } from "react";
import { useTranslation } from "react-i18next";
import {
  BaseDialog,
  Button,
  DialogButtons,
  DialogClose,
  DialogContent,
  DialogHeading,
  DialogTrigger,
} from "@/components";
import { DEFAULT_FUNCTION_TEST_OPTIONS } from "@/smoke-project/model";
import { changeProject, selectUniqueFireCells, useSmokeConfigStore } from "../store";
import { FireCellSelection } from "./FireCellSelection";
import styles from "./FunctionTestDialog.module.css";
import { type Schedule, ScheduleChoice } from "./ScheduleChoice";

/** The button, and the dialog in which one setting is given to any number of fire cells. */
export function FunctionTestDialog() {
  const { t } = useTranslation();
  const fireCells = useSmokeConfigStore(selectUniqueFireCells);
  const [schedule, setSchedule] = useState<Schedule>(DEFAULT_FUNCTION_TEST_OPTIONS);
  const [ticked, setTicked] = useState<number[]>([]);

  // The selection outlives the dialog, and a cell may have gone since.
  const fireCellIds = ticked.filter((id) => fireCells.some((cell) => cell.id === id));
  const lacksDays = schedule.option === "weekly_schedule" && schedule.selectedDays.length === 0;
  const isValid = fireCellIds.length > 0 && !lacksDays;
  const title = t("smoke_configurator.function_test_settings_cfg.function_test_settings");

  function apply() {
    if (isValid) {
      changeProject({ type: "changeFunctionTestSettings", fireCellIds, functionTestSettings: schedule });
      setTicked([]);
    }
  }

  return (
    <BaseDialog onOpenChange={(open) => open && setSchedule(DEFAULT_FUNCTION_TEST_OPTIONS)}>
      <DialogTrigger>
        <Button id="FunctionTest" variant="secondary" className={styles.trigger} disabled={fireCells.length === 0}>
          {title}
        </Button>
      </DialogTrigger>
      <DialogContent className={styles.dialog}>
        <DialogHeading>{title}</DialogHeading>
        <ScheduleChoice schedule={schedule} onChange={setSchedule} />
        <FireCellSelection fireCells={fireCells} selected={fireCellIds} onChange={setTicked} />
        <DialogButtons>
          <DialogClose variant="secondary">{t("common.button.cancel")}</DialogClose>
          <Button variant="secondary" disabled={!isValid} onClick={apply}>
            {t("common.button.apply")}
          </Button>
          <DialogClose disabled={!isValid && fireCellIds.length > 0} onClick={apply}>
            {t("common.button.ok")}
          </DialogClose>
        </DialogButtons>
      </DialogContent>
    </BaseDialog>
  );
}
