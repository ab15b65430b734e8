import clsx from "clsx";
import { useContext, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button, keepsDialogsOpen } from "@/components";
import { devicePictures } from "../devicePictures";
import type { CommunicationResult, VumoUnit } from "../types";
import { useLatestAnswer } from "../useLatestAnswer";
import { communicationErrorText } from "../utils";
import styles from "./connection.module.css";
import { useVumoConnectionContext, VumoBusConnectionContext, VumoUnitConnectionContext } from "./contexts";

const PICTURED_TYPES = ["KV3", "VR2", "N27", "N45", "QX2", "LG1"] as const;

type TypeAnswer = CommunicationResult<string> | undefined;

/**
 * The type of the connected unit, or of a network bus's central unit, and how that unit answered last: to its type
 * enquiry, or to whatever else the window asked of it since, which tells sooner that the way to it is gone, or back.
 * A serial bus has nobody to ask.
 */
function useTypeAnswer(unit: VumoUnit | undefined) {
  const bus = useContext(VumoBusConnectionContext);
  const [type, setType] = useState<{ result: CommunicationResult<string>; at: number }>();
  const asked = unit ?? (bus?.busConnection.type === "net" ? "central" : undefined);
  const other = useLatestAnswer(bus, asked);
  useEffect(() => {
    setType(undefined);
    return asked && bus?.subscribeTypeEnquiry(asked, (result) => setType({ result, at: performance.now() }));
  }, [bus, asked]);
  const latest = type && other && other.at > type.at ? other.result : (type?.result ?? other?.result);
  return { type: type?.result, latest };
}

function pictureOf(answer: TypeAnswer, unit: VumoUnit | undefined): string {
  const type = PICTURED_TYPES.find((code) => answer?.type === "ok" && answer.value.startsWith(code));
  return devicePictures[type ?? (typeof unit === "object" ? "unknownModule" : "unknownCentral")];
}

function Status() {
  const { t } = useTranslation();
  const unit = useContext(VumoUnitConnectionContext)?.unit;
  const bus = useContext(VumoBusConnectionContext)?.busConnection;
  const { type, latest } = useTypeAnswer(unit);
  const progress = latest ? t("connect_vumo.connected") : t("connect_vumo.connecting");
  return (
    <>
      <img src={pictureOf(type, unit)} alt="" className={styles.picture} />
      <span
        role="status"
        className={clsx(styles.status, latest?.type === "error" && styles.failed)}
        title={latest?.type === "error" ? communicationErrorText(latest.error, bus, t) : undefined}
      >
        {latest?.type === "error" ? t("common.dialog.error") : progress}
      </span>
    </>
  );
}

/** The title bar's view of the window's connection; a click toggles the connection dialog. */
export function VumoConnectionIndicator() {
  const { t } = useTranslation();
  const { allowUserConnection, connectionLevel, connectionProps, connectionRequested, setConnectionRequested } =
    useVumoConnectionContext();
  if (!connectionLevel || !(allowUserConnection || connectionProps || connectionRequested)) {
    return null;
  }
  const button = {
    ...keepsDialogsOpen,
    id: "connection-indicator",
    disabled: !allowUserConnection,
    onClick: () => setConnectionRequested(!connectionRequested),
  };
  if (!connectionProps) {
    return (
      <Button {...button} className={styles.connect}>
        {t("common.button.connect")}
      </Button>
    );
  }
  return (
    <button type="button" {...button} className={styles.indicator}>
      <Status />
    </button>
  );
}
