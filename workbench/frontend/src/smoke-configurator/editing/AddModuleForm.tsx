import { type SyntheticEvent, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, Input, Select } from "@/components";
import {
  type AddModuleValidation,
  DAMPER_PRODUCT_OPTIONS,
  getIoProductOptions,
  MAX_MODULES,
  type SupportedDevice,
} from "@/smoke-project/model";
import { ErrorTip } from "../shared/tips";
import { changeProject, selectModules, useSmokeConfigStore } from "../store";
import styles from "./EditingView.module.css";
import { ValidationTip } from "./ValidationTip";

function checkRoom(amount: number, room: number): AddModuleValidation | undefined {
  if (room <= 0) {
    return { type: "Max", message: "smoke_configurator.add_module.error.reached_max" };
  }
  return amount > room ? { type: "Left", message: "smoke_configurator.add_module.error.quantity_left" } : undefined;
}

export function AddModuleForm() {
  const { t } = useTranslation();
  const room = useSmokeConfigStore((state) => MAX_MODULES - selectModules(state).length);
  const [deviceType, setDeviceType] = useState<SupportedDevice>();
  const [quantity, setQuantity] = useState("");
  const [refusal, setRefusal] = useState<AddModuleValidation>();
  const quantityField = useRef<HTMLInputElement>(null);
  const addButton = useRef<HTMLButtonElement>(null);

  function choose(device: SupportedDevice) {
    setDeviceType(device);
    setQuantity("1");
    // The list hands the focus back to its own button as it closes.
    requestAnimationFrame(() => quantityField.current?.focus());
  }

  function add(event: SyntheticEvent) {
    event.preventDefault();
    const amount = Number(quantity) || 1;
    const problem = checkRoom(amount, room);
    if (problem) {
      quantityField.current?.focus();
    } else if (deviceType) {
      changeProject({ type: "addModules", deviceType, amount });
      setQuantity("1");
      addButton.current?.focus();
    }
    setRefusal(problem);
  }

  return (
    <form className={styles.addForm} onSubmit={add} onBlur={() => setRefusal(undefined)}>
      <Select
        id="add-product"
        compact
        className={styles.product}
        placeholder={t("smoke_configurator.select_module")}
        options={[...DAMPER_PRODUCT_OPTIONS, ...getIoProductOptions()]}
        value={deviceType}
        onChange={choose}
      />
      <div className={styles.quantity}>
        <Input
          ref={quantityField}
          id="qty-input"
          inputMode="numeric"
          placeholder={t("smoke_configurator.quantity")}
          value={quantity}
          onChange={(event) => setQuantity(event.target.value.replace(/\D/g, "").replace(/^0+/, ""))}
          onFocus={(event) => event.target.select()}
        />
        {refusal && <ErrorTip text={t(refusal.message, { qty: room })} />}
      </div>
      <Button ref={addButton} id="add-button" type="submit" disabled={!deviceType}>
        {t("common.button.add")}
      </Button>
      <ValidationTip />
    </form>
  );
}
