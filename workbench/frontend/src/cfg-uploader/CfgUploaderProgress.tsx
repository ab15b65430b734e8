import type { TFunction } from "i18next";
import { useTranslation } from "react-i18next";
import { DialogWithoutModal, ProgressBar } from "@/components";
import type { VumoUnit } from "@/vumo/types";
import { isCommunicationError, vumoAddrToString } from "@/vumo/utils";
import styles from "./CfgUploader.module.css";
import { overallProgress, type UploadProgress, type UploadProgresses } from "./upload";

export function unitName(unit: VumoUnit, t: TFunction): string {
  return unit === "central" ? t("cfg_uploader.central_unit") : vumoAddrToString(unit);
}

function UnitState({ progress }: { progress: UploadProgress }) {
  const { t } = useTranslation();
  if (typeof progress === "number") {
    return <ProgressBar value={progress} />;
  }
  if (isCommunicationError(progress)) {
    return <strong className={styles.failed}>{t(`common.vumo.error.${progress}`)}</strong>;
  }
  return progress === "completed" ? <span className={styles.done}>{t("cfg_uploader.done")}</span> : <span>…</span>;
}

export function UnitRows({ progresses }: { progresses: UploadProgresses }) {
  const { t } = useTranslation();
  return (
    <ul className={styles.rows}>
      {progresses.map(({ addr, progress }, index) => (
        // biome-ignore lint/suspicious/noArrayIndexKey: a unit may be listed twice, and the order is fixed
        <li key={index}>
          {progress === "waiting" || progress === "completed" ? (
            <span>{unitName(addr, t)}</span>
          ) : (
            <strong>{unitName(addr, t)}</strong>
          )}
          <UnitState progress={progress} />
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
    <DialogWithoutModal type="success" title={progressTitle(progresses, t)} className={styles.card}>
      <ProgressBar large value={overallProgress(progresses)} />
      {progresses.length !== 1 && <UnitRows progresses={progresses} />}
    </DialogWithoutModal>
  );
}
