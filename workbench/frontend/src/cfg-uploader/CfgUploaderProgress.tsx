import type { TFunction } from "i18next";
import { useContext } from "react";
import { useTranslation } from "react-i18next";
import { DialogWithoutModal, ProgressBar } from "@/components";
import type { UnitFailure, UnitUpload } from "@/vumo/cfgUpload";
import { VumoBusConnectionContext } from "@/vumo/connection";
import type { BusConnectionProps, VumoUnit } from "@/vumo/types";
import { communicationErrorText, vumoAddrToString } from "@/vumo/utils";
import styles from "./CfgUploader.module.css";
import { isUnitFailure, overallProgress, type UploadProgresses } from "./upload";

/** The messages of the server's script reader that have words of their own here; any other is shown as it comes. */
const SCRIPT_REFUSALS: Record<string, string> = {
  "Cfg error: Empty cfg": "cfg_uploader.error.empty_file",
  "Cfg error: Parameter pointer out of bounds": "cfg_uploader.error.out_of_range",
};
const SYNTAX_ERROR = "Cfg parsing error: ";

export function unitName(unit: VumoUnit, t: TFunction): string {
  return unit === "central" ? t("cfg_uploader.central_unit") : vumoAddrToString(unit);
}

/**
 * What went wrong, in the user's words. Refused writes are counted among the script's own writes, and not at all where
 * which writes are the script's own is not known.
 */
export function failureText(
  failure: UnitFailure,
  unit: Pick<UnitUpload, "ownTotal" | "refused">,
  t: TFunction,
  bus?: BusConnectionProps,
) {
  if (failure === "refusedWrites") {
    const { refused, ownTotal } = unit;
    return ownTotal === undefined
      ? t("cfg_uploader.error.refused_unlisted_writes")
      : t("cfg_uploader.error.refused_writes", { count: refused.length, total: ownTotal });
  }
  if (typeof failure === "string") {
    return communicationErrorText(failure, bus, t);
  }
  if (failure.type === "cfgTooLarge") {
    return t("cfg_uploader.error.too_large");
  }
  const { message } = failure;
  const known = SCRIPT_REFUSALS[message];
  if (known) {
    return t(known);
  }
  return message.startsWith(SYNTAX_ERROR)
    ? t("cfg_uploader.error.unreadable_file", { detail: message.slice(SYNTAX_ERROR.length) })
    : message;
}

function UnitState({ unit }: { unit: UnitUpload }) {
  const { t } = useTranslation();
  const bus = useContext(VumoBusConnectionContext)?.busConnection;
  const { progress } = unit;
  if (typeof progress === "number") {
    return <ProgressBar value={progress} />;
  }
  if (isUnitFailure(progress)) {
    return <strong className={styles.failed}>{failureText(progress, unit, t, bus)}</strong>;
  }
  return progress === "completed" ? <span className={styles.done}>{t("cfg_uploader.done")}</span> : <span>…</span>;
}

export function UnitRows({ progresses }: { progresses: UploadProgresses }) {
  const { t } = useTranslation();
  return (
    <ul className={styles.rows}>
      {progresses.map((unit, index) => (
        // biome-ignore lint/suspicious/noArrayIndexKey: a unit may be listed twice, and the order is fixed
        <li key={index}>
          {unit.progress === "waiting" || unit.progress === "completed" ? (
            <span>{unitName(unit.addr, t)}</span>
          ) : (
            <strong>{unitName(unit.addr, t)}</strong>
          )}
          <UnitState unit={unit} />
        </li>
      ))}
    </ul>
  );
}

function progressTitle(progresses: UploadProgresses, t: TFunction): string {
  const unit = progresses.find(({ progress }) => typeof progress === "number")?.addr;
  if (unit === undefined) {
    return t("cfg_uploader.uploading_card.uploading");
  }
  return unit === "central"
    ? t("cfg_uploader.uploading_card.uploading_to_central_unit")
    : t("cfg_uploader.uploading_card.uploading_to_address", { currentAddress: vumoAddrToString(unit) });
}

export function CfgUploaderProgress({ progresses }: { progresses: UploadProgresses }) {
  const { t } = useTranslation();
  return (
    <DialogWithoutModal type="success" title={progressTitle(progresses, t)} className={styles.card} textScrolls>
      <ProgressBar large value={overallProgress(progresses)} />
      {progresses.length !== 1 && <UnitRows progresses={progresses} />}
    </DialogWithoutModal>
  );
}
