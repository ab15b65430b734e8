import { useTranslation } from "react-i18next";
import { useProductSettings } from "@/common/useProductSettings";
import { FormCard } from "@/components";
import styles from "./result.module.css";

const MODBUS_PORT = "502";

const FUNCTION_CODES = {
  read_coil: 1,
  read_register: 3,
  write_coil: 5,
  write_register: 6,
  write_multiple_coils: 15,
  write_multiple_registers: 16,
};
const ERROR_CODES = { module_not_responding: 11, invalid_function: 1, invalid_address: 2, invalid_value: 3 };

/** Each is a text key under "cheat_sheet" and a value. */
type Facts = [label: string, value: string | undefined][];

/** "15 (hex 0F)". */
function codeFacts(codes: Record<string, number>): Facts {
  const digits = (code: number, radix: number) => code.toString(radix).toUpperCase().padStart(2, "0");
  return Object.entries(codes).map(([label, code]) => [label, `${digits(code, 10)} (hex ${digits(code, 16)})`]);
}

function FactList({ title, facts }: { title: string; facts: Facts }) {
  const { t } = useTranslation();
  return (
    <section className={styles.facts}>
      <h4>{title}</h4>
      <dl>
        {facts.map(([label, value]) => (
          <div key={label}>
            <dt>{t(`modbus_helper.cheat_sheet.${label}`)}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
    </section>
  );
}

export function CheatSheet({ withCoils }: { withCoils: boolean }) {
  const { t } = useTranslation();
  const defaults: Facts = [
    ["ip_address", useProductSettings()?.defaultGatewayAddress],
    ["port", MODBUS_PORT],
  ];
  const functions = codeFacts(FUNCTION_CODES).filter(([label]) => withCoils || !label.includes("coil"));
  return (
    <FormCard title={t("modbus_helper.cheat_sheet.modbus_communication")}>
      <FactList title={t("modbus_helper.cheat_sheet.default_settings")} facts={defaults} />
      <FactList title={t("modbus_helper.cheat_sheet.function_codes")} facts={functions} />
      <FactList title={t("modbus_helper.cheat_sheet.error_codes")} facts={codeFacts(ERROR_CODES)} />
    </FormCard>
  );
}

export function Kv3Tips() {
  const { t } = useTranslation();
  return (
    <FormCard title={t("modbus_helper.kv3_tips.title")} className={styles.tips}>
      <p>{t("modbus_helper.kv3_tips.intro")}</p>
      <ol>
        <li>{t("modbus_helper.kv3_tips.step1")}</li>
        <li>{t("modbus_helper.kv3_tips.step2")}</li>
      </ol>
      <p>{t("modbus_helper.kv3_tips.loop_description")}</p>
    </FormCard>
  );
}
