import { useTranslation } from "react-i18next";
import { BaseCard } from "@/components";
import { devicePictures } from "@/vumo/devicePictures";
import { type CentralUnit, getDataPointCategories, type ModbusDevice } from "../addresses/categories";
import { DeviceChoice } from "./DeviceChoice";
import { useChoice, WizardPage } from "./WizardPage";
import styles from "./wizard.module.css";

type Offer = { device: ModbusDevice; picture: string; descriptionKey?: string; options?: ModbusDevice[] };
type Group = { titleKey: string; offers: Offer[] };

const SYSTEM: Group = {
  titleKey: "modbus_helper.module_form.system_firecell",
  offers: [
    { device: "VR2", picture: devicePictures.VR2, descriptionKey: "modbus_helper.vu_korven_module_description" },
  ],
};

const MODULES: Group[] = [
  {
    titleKey: "modbus_helper.module_form.damper",
    offers: [
      {
        device: "QX2-1_004",
        picture: devicePictures["QX2-1"],
        options: ["QX2-1_015", "QX2-1_021", "QX2-1_022", "QX2-1_108", "QX2-1_109"],
      },
      { device: "QX2-0_004", picture: devicePictures.QX2, options: ["QX2-0_108", "QX2-0_109"] },
    ],
  },
  {
    titleKey: "modbus_helper.module_form.io",
    offers: (["LG1", "N45", "N27", "T03"] as const).map((device) => ({ device, picture: devicePictures[device] })),
  },
];

type GroupCardProps = { group: Group; choice: ModbusDevice | undefined; onPick: (device: ModbusDevice) => void };

function GroupCard({ group: { titleKey, offers }, choice, onPick }: GroupCardProps) {
  const { t } = useTranslation();
  const choosing = (device: ModbusDevice) => ({ device, checked: device === choice, onPick: () => onPick(device) });
  return (
    <BaseCard className={styles.group}>
      <div>
        <h2>{t(titleKey)}</h2>
        <ul>
          {getDataPointCategories(...offers.map(({ device }) => device)).map((category) => (
            <li key={category}>{t(`modbus_helper.category_displayname.${category}`)}</li>
          ))}
        </ul>
      </div>
      <div className={styles.offers}>
        {offers.map(({ device, picture, descriptionKey, options }) => (
          <div key={device} className={styles.offer}>
            <DeviceChoice {...choosing(device)} picture={picture} description={descriptionKey && t(descriptionKey)} />
            {options && <h3>{t("modbus_helper.device_options")}</h3>}
            {options?.map((option) => (
              <DeviceChoice key={option} {...choosing(option)} />
            ))}
          </div>
        ))}
      </div>
    </BaseCard>
  );
}

type DeviceFormProps = {
  centralUnit: CentralUnit;
  initial: ModbusDevice | undefined;
  onSubmit: (device: ModbusDevice) => void;
  onBack: () => void;
};

export function DeviceForm({ centralUnit, initial, onSubmit, onBack }: DeviceFormProps) {
  const { t } = useTranslation();
  const { choice, pick, submit } = useChoice(initial, onSubmit);
  return (
    <WizardPage title={`${t("modbus_helper.module_form.title")}?`} onSubmit={submit} onBack={onBack}>
      {(centralUnit === "VR2" ? [SYSTEM, ...MODULES] : MODULES).map((group) => (
        <GroupCard key={group.titleKey} group={group} choice={choice} onPick={pick} />
      ))}
    </WizardPage>
  );
}
