import { useTranslation } from "react-i18next";
import { RadioImage } from "@/components";
import { type VumoDevice, vumoDevices } from "@/vumo/VumoDevices";
import styles from "./wizard.module.css";

type DeviceChoiceProps = {
  device: VumoDevice;
  /** Without one, the choice is a line of its own. */
  picture?: string;
  /** In place of the device's own. */
  description?: string;
  checked: boolean;
  onPick: () => void;
};

export function DeviceChoice({ device, picture, description, checked, onPick }: DeviceChoiceProps) {
  const { t } = useTranslation();
  return (
    <RadioImage
      title={vumoDevices[device].dispName}
      value={device}
      className={picture ? styles.device : styles.option}
      checked={checked}
      // A click also counts on what is chosen already, where nothing changes.
      onClick={onPick}
      readOnly
    >
      {picture && <img src={picture} alt="" />}
      <span className={styles.description}>{description ?? t(`common.vumo.device.${device}.description`)}</span>
    </RadioImage>
  );
}
