import { type ReactNode, useId } from "react";
import { useTranslation } from "react-i18next";
import { FirecellPicker, FormCard, LargeTooltip, Radio, ToggleSwitch, VumoAddrPicker } from "@/components";
import { RichText } from "@/i18n/RichText";
import { isCompleteVumoAddr } from "@/vumo/utils";
import { isDamperModule, vumoDevices } from "@/vumo/VumoDevices";
import { HelpButton } from "./HelpButton";
import styles from "./result.module.css";
import { type ResultSettings, useModbusBase } from "./settings";

type SettingsProps = { settings: ResultSettings; onChange: (change: Partial<ResultSettings>) => void };

function Setting({ title, disabled, children }: { title: string; disabled?: boolean; children: ReactNode }) {
  return (
    <fieldset className={styles.setting} disabled={disabled}>
      <legend>{title}</legend>
      {children}
    </fieldset>
  );
}

type RadiosProps<T extends string> = {
  labels: Record<T, string>;
  value: T;
  disabled?: boolean;
  onChange: (value: T) => void;
};

function Radios<T extends string>({ labels, value, disabled, onChange }: RadiosProps<T>) {
  const name = useId();
  return (Object.keys(labels) as T[]).map((option) => (
    <Radio key={option} name={name} checked={option === value} disabled={disabled} onChange={() => onChange(option)}>
      {labels[option]}
    </Radio>
  ));
}

type SwitchProps = { label: string; checked: boolean; onChange: (checked: boolean) => void; help?: ReactNode };

function Switch({ label, checked, onChange, help }: SwitchProps) {
  return (
    <div className={styles.switch}>
      <ToggleSwitch checked={checked} onChange={(event) => onChange(event.target.checked)}>
        {label}
      </ToggleSwitch>
      {help}
    </div>
  );
}

function Target({ settings: { device, address, fireCells }, onChange }: SettingsProps) {
  const { t } = useTranslation();
  if (device === "VR2") {
    return (
      <Setting title={t("component.firecell.multiple")}>
        <FirecellPicker
          id="modbus-fire-cells"
          value={fireCells}
          onSelect={(chosen) => onChange({ fireCells: chosen })}
        />
      </Setting>
    );
  }
  return (
    <Setting title={t("modbus_helper.vumo_address_value")}>
      <LargeTooltip
        content={<RichText textKey="modbus_helper.vumo_address_description" />}
        enabled={!isCompleteVumoAddr(address)}
      >
        <VumoAddrPicker
          id="modbus-address"
          compact
          value={address}
          onChange={(chosen) => onChange({ address: chosen })}
        />
      </LargeTooltip>
    </Setting>
  );
}

function BaseSwitch({ format }: Pick<ResultSettings, "format">) {
  const { t } = useTranslation();
  const [base, setBase] = useModbusBase();
  const choices = [
    { label: t("modbus_helper.base_0"), choose: () => setBase("0") },
    { label: t("modbus_helper.base_1"), choose: () => setBase("1") },
  ];
  return (
    <Switch
      label={t(`modbus_helper.settings.modbus_base_0.${format}`)}
      checked={base === "0"}
      onChange={(checked) => setBase(checked ? "0" : "1")}
      help={
        <HelpButton title={t("modbus_helper.modbus_base")} textKey="modbus_helper.modbus_base_help" choices={choices} />
      }
    />
  );
}

function CachedStatusSwitch({ settings, onChange }: SettingsProps) {
  const { t } = useTranslation();
  const title = t("modbus_helper.reading_status");
  const choices = [
    { label: vumoDevices.VR2.dispName, choose: () => onChange({ cachedStatus: true }) },
    { label: t("modbus_helper.module"), choose: () => onChange({ cachedStatus: false }) },
  ];
  return (
    <Switch
      label={title}
      checked={settings.cachedStatus}
      onChange={(cachedStatus) => onChange({ cachedStatus })}
      help={<HelpButton title={title} textKey="modbus_helper.cached_status_help" choices={choices} />}
    />
  );
}

export function DisplaySettings(props: SettingsProps) {
  const { t } = useTranslation();
  const { settings, onChange } = props;
  const isBehindVr2 = settings.centralUnit === "VR2";
  const isCoil = settings.format === "coil";
  return (
    <FormCard title={t("modbus_helper.cheat_sheet.display_settings")}>
      <Target {...props} />
      {isBehindVr2 && (
        <Setting title={t("modbus_helper.settings.param_format")}>
          <Radios
            labels={{ register: t("modbus_helper.register"), coil: t("modbus_helper.coil") }}
            value={settings.format}
            onChange={(format) => onChange({ format })}
          />
        </Setting>
      )}
      <Setting title={t("modbus_helper.settings.bit_format")} disabled={isCoil}>
        <Radios
          labels={{
            bitmask: t("modbus_helper.bitmask"),
            bitNumberBase0: t("modbus_helper.bitnr.bit_0_to_15"),
            bitNumberBase1: t("modbus_helper.bitnr.bit_1_to_16"),
          }}
          value={settings.bitFormat}
          disabled={isCoil}
          onChange={(bitFormat) => onChange({ bitFormat })}
        />
      </Setting>
      <BaseSwitch format={settings.format} />
      {isBehindVr2 && isDamperModule(settings.device) && <CachedStatusSwitch {...props} />}
      <Switch
        label={t("modbus_helper.settings.address_format")}
        checked={settings.addressFormat === "hex"}
        onChange={(inHex) => onChange({ addressFormat: inHex ? "hex" : "decimal" })}
      />
    </FormCard>
  );
}
