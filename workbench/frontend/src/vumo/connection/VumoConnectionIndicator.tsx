import clsx from "clsx";
import type { TFunction } from "i18next";
import { useContext } from "react";
import { useTranslation } from "react-i18next";
import { clockTime } from "@/common/utils";
import { Button, keepsDialogsOpen } from "@/components";
import { devicePictures } from "../devicePictures";
import type { CommunicationResult, VumoUnit } from "../types";
import { currentType, useHasAsked, useLatestAnswer, useTypeEnquiry } from "../useLatestAnswer";
import { communicationErrorText } from "../utils";
import styles from "./connection.module.css";
import { useVumoConnectionContext, VumoBusConnectionContext, VumoUnitConnectionContext } from "./contexts";

const PICTURED_TYPES = ["KV3", "VR2", "N27", "N45", "QX2", "LG1"] as const;

/**
 * The type of the connected unit, or of a network bus's central unit, and how the way to it answered last: to its type
 * enquiry, or to whatever else the window's pages asked over the bus since (of any unit, at the level of a bus), which
 * tells sooner that the way is gone, or back. A serial bus has nobody to ask by itself.
 */
function useTypeAnswer(unit: VumoUnit | undefined) {
  const bus = useContext(VumoBusConnectionContext);
  const asked = unit ?? (bus?.busConnection.type === "net" ? "central" : undefined);
  const enquiry = useTypeEnquiry(bus, asked);
  const other = useLatestAnswer(bus, unit ?? "bus");
  // The enquiry's answers are among the others; its own failure counts too, as where the unit is silent.
  const isEnquiryFailure = enquiry?.result.type === "error" && (!other || enquiry.at >= other.at);
  const latest = isEnquiryFailure ? enquiry.result : (other?.result ?? enquiry?.result);
  // A bus whose title bar asks a unit is connecting from the start, also before its first enquiry has gone out.
  const hasAsked = useHasAsked(bus) || asked !== undefined;
  const since = latest?.type === "error" && other?.result.type === "error" ? other.failingSince : undefined;
  return { type: currentType(enquiry, other), latest, since, hasAsked };
}

function pictureOf(type: string | undefined, unit: VumoUnit | undefined): string {
  const pictured = PICTURED_TYPES.find((code) => type?.startsWith(code));
  return devicePictures[pictured ?? (typeof unit === "object" ? "unknownModule" : "unknownCentral")];
}

function stateText(latest: CommunicationResult<unknown> | undefined, hasAsked: boolean, t: TFunction): string {
  if (latest) {
    return latest.type === "error" ? t("common.dialog.error") : t("connect_vumo.connected");
  }
  return hasAsked ? t("connect_vumo.connecting") : t("connect_vumo.nothing_asked");
}

function Status() {
  const { t } = useTranslation();
  const unit = useContext(VumoUnitConnectionContext)?.unit;
  const bus = useContext(VumoBusConnectionContext)?.busConnection;
  const { type, latest, since, hasAsked } = useTypeAnswer(unit);
  const nothingAsked = !latest && !hasAsked;
  const failure = latest?.type === "error" ? communicationErrorText(latest.error, bus, t) : undefined;
  const hint =
    failure !== undefined
      ? since === undefined
        ? failure
        : t("connect_vumo.failing_since", { error: failure, since: clockTime(new Date(since)) })
      : nothingAsked
        ? t("connect_vumo.nothing_asked_hint")
        : undefined;
  return (
    <>
      <img src={pictureOf(type, unit)} alt="" className={styles.picture} />
      <span
        role="status"
        className={clsx(styles.status, latest?.type === "error" && styles.failed, nothingAsked && styles.idle)}
        title={hint}
      >
        {stateText(latest, hasAsked, t)}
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
