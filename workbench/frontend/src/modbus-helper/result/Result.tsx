import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useProductSettings } from "@/common/useProductSettings";
import { Button, HFlex, Link } from "@/components";
import { isDamperModule } from "@/vumo/VumoDevices";
import type { CentralUnit, ModbusDevice } from "../addresses/categories";
import { DocumentationLinks } from "../DocumentationLinks";
import { DisplaySettings } from "./DisplaySettings";
import { ResultTable } from "./ResultTable";
import { CheatSheet, Kv3Tips } from "./referenceCards";
import styles from "./result.module.css";
import { initialSettings } from "./settings";

function referralKey(device: ModbusDevice): string {
  if (device === "VR2") {
    return "modbus_helper.referral_vu_korven";
  }
  return isDamperModule(device) ? "modbus_helper.referral_watchdog" : "modbus_helper.referral_input_output";
}

/** Where the settings that Modbus does not reach are made. */
function ConfigReferralText({ device }: { device: ModbusDevice }) {
  const { t } = useTranslation();
  return (
    <p className={styles.referral}>
      {t(referralKey(device))} <Link href={useProductSettings()?.softwareSupportUrl}>VUMO Field Manager</Link>
    </p>
  );
}

type ResultProps = { centralUnit: CentralUnit; device: ModbusDevice; onBack: () => void; onRestart: () => void };

export function Result({ centralUnit, device, onBack, onRestart }: ResultProps) {
  const { t } = useTranslation();
  const [settings, setSettings] = useState(() => initialSettings(centralUnit, device));
  return (
    <div className={styles.result}>
      <div className={styles.column}>
        <ResultTable settings={settings} />
        <ConfigReferralText device={device} />
        <HFlex>
          <Button variant="secondary" onClick={onBack}>
            {t("common.button.back")}
          </Button>
          <Button variant="secondary" onClick={onRestart}>
            {t("common.button.restart")}
          </Button>
        </HFlex>
      </div>
      <div className={styles.column}>
        <DisplaySettings settings={settings} onChange={(change) => setSettings((last) => ({ ...last, ...change }))} />
        {centralUnit === "KV3" && <Kv3Tips />}
        <CheatSheet withCoils={centralUnit !== "KV3"} />
        <DocumentationLinks className={styles.links} />
      </div>
    </div>
  );
}
