import { useContext, useState } from "react";
import { useTranslation } from "react-i18next";
import { DialogWithoutModal, Icons } from "@/components";
import { RichText } from "@/i18n/RichText";
import type { UploadCfgResult } from "@/vumo/client";
import { VumoBusConnectionContext, VumoUnitConnectionContext } from "@/vumo/connection";
import type { VumoUnit } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { useWindowKeptOpen } from "@/window-chrome";
import styles from "./CfgUploader.module.css";
import { CfgUploaderProgress, UnitRows } from "./CfgUploaderProgress";
import { estimateSeconds, type UploadProgresses, uploadCfgs, uploadSingleCfg } from "./upload";

const LONGEST_TIME_IN_SECONDS = 100;

function Question({ units }: { units: readonly VumoUnit[] }) {
  const { t } = useTranslation();
  const [first] = units;
  if (first === undefined) {
    return <RichText textKey="cfg_uploader.confirm_card.transfer_to_no_units" />;
  }
  if (units.length > 1) {
    return <RichText textKey="cfg_uploader.confirm_card.transfer_to_units" values={{ units: units.length }} />;
  }
  if (first === "central") {
    return t("cfg_uploader.confirm_card.transfer_to_central_unit");
  }
  return (
    <RichText textKey="cfg_uploader.confirm_card.transfer_to_module" values={{ module: vumoAddrToString(first) }} />
  );
}

function EstimatedTime({ seconds }: { seconds: number }) {
  return seconds < LONGEST_TIME_IN_SECONDS ? (
    <RichText textKey="cfg_uploader.confirm_card.estimated_time_seconds" values={{ time: Math.ceil(seconds) }} />
  ) : (
    <RichText textKey="cfg_uploader.confirm_card.estimated_time_minutes" values={{ time: Math.ceil(seconds / 60) }} />
  );
}

type CfgUploadProcessProps = {
  cfg: string;
  units: readonly VumoUnit[];
  onClose: (outcome: "cancelled" | UploadCfgResult) => void;
};

/** Asks, writes the script to the units over the window's bus, and tells how it went. */
export function CfgUploadProcess({ cfg, units, onClose }: CfgUploadProcessProps) {
  const { t } = useTranslation();
  const bus = useContext(VumoBusConnectionContext);
  const unitConnection = useContext(VumoUnitConnectionContext);
  const [step, setStep] = useState<"confirm" | "uploading" | UploadCfgResult>("confirm");
  const [progresses, setProgresses] = useState<UploadProgresses>([]);
  useWindowKeptOpen(step === "uploading");
  if (!bus) {
    throw new Error("CfgUploadProcess got no VumoBusConnection");
  }

  const start = async () => {
    setStep("uploading");
    const upload =
      unitConnection && units.length === 1
        ? uploadSingleCfg(cfg, unitConnection, setProgresses)
        : uploadCfgs(bus, cfg, units, setProgresses);
    setStep(await upload);
  };

  switch (step) {
    case "confirm":
      return (
        <DialogWithoutModal
          type="success"
          title={<Question units={units} />}
          closeButton={() => onClose("cancelled")}
          continueButton={start}
          className={styles.card}
        >
          <p>{t("cfg_uploader.confirm_card.reset_information")}.</p>
          {unitConnection?.unit !== "central" && (
            <p>
              <EstimatedTime seconds={estimateSeconds(cfg, units.length)} />
            </p>
          )}
        </DialogWithoutModal>
      );
    case "uploading":
      return <CfgUploaderProgress progresses={progresses} />;
    case "completed":
      return (
        <DialogWithoutModal
          type="success"
          title={t("common.dialog.completed")}
          continueButton={{ label: t("common.button.close"), action: () => onClose(step) }}
          className={styles.card}
        >
          <p>{t("cfg_uploader.completed_card.description")}.</p>
          <Icons.CheckCircle size={64} className={styles.checkMark} />
        </DialogWithoutModal>
      );
    default:
      return (
        <DialogWithoutModal
          type="error"
          title={t("common.dialog.error")}
          closeButton={() => onClose(step)}
          continueButton={{ label: t("common.button.retry"), action: start }}
          className={styles.card}
        >
          <p>
            {t("cfg_uploader.error_card.description")}: <strong>"{t(`common.vumo.error.${step}`)}"</strong>
          </p>
          <p>{t("cfg_uploader.error_card.partial_transfer")}.</p>
          <UnitRows progresses={progresses} />
        </DialogWithoutModal>
      );
  }
}
