import { useState } from "react";
import { useTranslation } from "react-i18next";
import { randomId } from "@/common/utils";
import { Button, ButtonOpenFile, FormCard, HFlex, VumoAddrPicker } from "@/components";
import { useConnection } from "@/vumo/connection";
import type { VumoAddr, VumoUnit } from "@/vumo/types";
import { isCompleteVumoAddr } from "@/vumo/utils";
import styles from "./CfgUploader.module.css";
import { unitName } from "./CfgUploaderProgress";
import { CfgUploadProcess } from "./CfgUploadProcess";

/** The developer page that writes one script to a list of units. */
export function ConfigurableCfgUploader() {
  const { t } = useTranslation();
  const bus = useConnection("bus", "request");
  const [entries, setEntries] = useState<{ id: string; unit: VumoUnit }[]>([]);
  const [address, setAddress] = useState<Partial<VumoAddr>>({});
  const [cfg, setCfg] = useState<string>();
  const units = entries.map(({ unit }) => unit);
  const add = (unit: VumoUnit) => setEntries([...entries, { id: randomId(), unit }]);
  // While the cards of one script are shown, another would seem to have that one's result.
  const isProcessShown = cfg !== undefined && bus !== undefined;

  return (
    <div className={styles.page}>
      <FormCard title={t("cfg_uploader.title_upload_cfg")}>
        <ul className={styles.chosen}>
          {entries.map(({ id, unit }) => (
            <li key={id}>
              {unitName(unit, t)}
              <Button variant="delete" onClick={() => setEntries(entries.filter((entry) => entry.id !== id))}>
                {t("common.button.remove")}
              </Button>
            </li>
          ))}
        </ul>
        <HFlex>
          <VumoAddrPicker id="upload-address" compact value={address} onChange={setAddress} />
          <Button
            variant="secondary"
            disabled={!isCompleteVumoAddr(address)}
            onClick={() => isCompleteVumoAddr(address) && add(address)}
          >
            {t("cfg_uploader.add_module")}
          </Button>
          <Button variant="secondary" disabled={units.includes("central")} onClick={() => add("central")}>
            {t("cfg_uploader.add_central_unit")}
          </Button>
        </HFlex>
        <ButtonOpenFile
          accept=".cfg"
          disabled={units.length === 0 || isProcessShown}
          onOpen={(file) => file.text().then(setCfg, () => setCfg(undefined))}
        >
          {t("cfg_uploader.choose_cfg_file")}...
        </ButtonOpenFile>
      </FormCard>
      {isProcessShown && <CfgUploadProcess cfg={cfg} units={units} onClose={() => setCfg(undefined)} />}
    </div>
  );
}
