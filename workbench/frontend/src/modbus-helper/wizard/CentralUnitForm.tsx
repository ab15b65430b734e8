import { useTranslation } from "react-i18next";
import { BaseCard } from "@/components";
import { devicePictures } from "@/vumo/devicePictures";
import { type CentralUnit, centralUnits } from "../addresses/categories";
import { DeviceChoice } from "./DeviceChoice";
import { useChoice, WizardPage } from "./WizardPage";
import styles from "./wizard.module.css";

type CentralUnitFormProps = { initial: CentralUnit | undefined; onSubmit: (centralUnit: CentralUnit) => void };

export function CentralUnitForm({ initial, onSubmit }: CentralUnitFormProps) {
  const { t } = useTranslation();
  const { choice, pick, submit } = useChoice(initial, onSubmit);
  return (
    <WizardPage title={`${t("modbus_helper.central_form.title")}?`} onSubmit={submit}>
      <div className={styles.centralUnits}>
        {centralUnits.map((unit) => (
          <BaseCard key={unit}>
            <DeviceChoice
              device={unit}
              picture={devicePictures[unit]}
              checked={unit === choice}
              onPick={() => (unit === choice ? onSubmit(unit) : pick(unit))}
            />
          </BaseCard>
        ))}
      </div>
    </WizardPage>
  );
}
