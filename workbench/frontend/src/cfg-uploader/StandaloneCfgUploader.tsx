import { useEffect } from "react";
import { useTranslation } from "react-i18next";
import { useConnection } from "@/vumo/connection";
import type { UnitConnectionProps } from "@/vumo/types";
import { useWindowChromeContext } from "@/window-chrome";
import styles from "./CfgUploader.module.css";
import { CfgUploadProcess } from "./CfgUploadProcess";

/** The window that writes one script to one unit. Without a connection it asks for the unit. */
export function StandaloneCfgUploader({ cfg, unitConnection }: { cfg: string; unitConnection?: UnitConnectionProps }) {
  const { t } = useTranslation();
  const { setTitle, closeWindow } = useWindowChromeContext();
  const connection = useConnection("unit", unitConnection ? "block" : "request", unitConnection);
  useEffect(() => setTitle(t("cfg_uploader.title_transfer_cfg")), [setTitle, t]);
  if (!connection) {
    return null;
  }
  // One unit's result must not stand for the next that the user connects to.
  const target = JSON.stringify([connection.busConnection.busConnection, connection.unit]);
  return (
    <div className={styles.window}>
      <CfgUploadProcess key={target} cfg={cfg} units={[connection.unit]} onClose={() => closeWindow()} />
    </div>
  );
}
