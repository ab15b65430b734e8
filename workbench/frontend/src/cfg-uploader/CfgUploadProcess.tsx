import { useContext, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { toHex } from "@/common/utils";
import { DialogWithoutModal, Icons } from "@/components";
import { RichText } from "@/i18n/RichText";
import { type CfgWrite, ipc } from "@/shell";
import { VumoBusConnectionContext, VumoUnitConnectionContext } from "@/vumo/connection";
import type { VumoUnit } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { useWindowKeptOpen } from "@/window-chrome";
import styles from "./CfgUploader.module.css";
import { CfgUploaderProgress, failureText, UnitRows } from "./CfgUploaderProgress";
import {
  estimateSeconds,
  isRefusedScript,
  type UnitFailure,
  type UploadOutcome,
  type UploadProgresses,
  uploadCfgs,
  uploadSingleCfg,
} from "./upload";

const LONGEST_TIME_IN_SECONDS = 100;
/** More would crowd the card; the count says how many there are. */
const MOST_REFUSED_SHOWN = 12;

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

function writeName({ param, memory }: CfgWrite): string {
  return `${memory.toUpperCase()} ${toHex(param)}`;
}

/**
 * Names the writes that the unit refused. An upload event tells only the place of its write, so the script is read
 * into its writes in the order of the upload, by the same reader as the server's.
 */
function RefusedWrites({ cfg, refused }: { cfg: string; refused: readonly number[] }) {
  const { t } = useTranslation();
  const [writes, setWrites] = useState<readonly CfgWrite[]>();
  useEffect(() => {
    ipc.get_cfg_writes(cfg).then(setWrites, (error: unknown) => console.error("Failed to list the cfg writes:", error));
  }, [cfg]);
  const names = refused
    .slice(0, MOST_REFUSED_SHOWN)
    .map((place) => {
      const write = writes?.[place];
      return write ? writeName(write) : t("cfg_uploader.error_card.write_number", { number: place + 1 });
    })
    .concat(refused.length > MOST_REFUSED_SHOWN ? ["…"] : []);
  return <p>{t("cfg_uploader.error_card.refused_parameters", { parameters: names.join(", ") })}</p>;
}

type CfgUploadProcessProps = {
  cfg: string;
  units: readonly VumoUnit[];
  onClose: (outcome: "cancelled" | UploadOutcome) => void;
};

/** Asks, writes the script to the units over the window's bus, and tells how it went. */
export function CfgUploadProcess({ cfg, units, onClose }: CfgUploadProcessProps) {
  const { t } = useTranslation();
  const bus = useContext(VumoBusConnectionContext);
  const unitConnection = useContext(VumoUnitConnectionContext);
  const [step, setStep] = useState<"confirm" | "uploading" | UploadOutcome>("confirm");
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
      return <Failure cfg={cfg} failure={step} progresses={progresses} onRetry={start} onClose={() => onClose(step)} />;
  }
}

type FailureProps = {
  cfg: string;
  failure: UnitFailure;
  progresses: UploadProgresses;
  onRetry: () => void;
  onClose: () => void;
};

/**
 * A script that the server refused reached no unit, so there is no partial write to warn of. Any other failure may have
 * left one, even before the first answer: a unit may store a write whose answer is lost.
 */
function Failure({ cfg, failure, progresses, onRetry, onClose }: FailureProps) {
  const { t } = useTranslation();
  const failed = progresses.find(({ progress }) => progress === failure) ?? progresses.at(-1);
  const buttons = isRefusedScript(failure)
    ? { continueButton: { label: t("common.button.close"), action: onClose } }
    : { closeButton: onClose, continueButton: { label: t("common.button.retry"), action: onRetry } };
  return (
    <DialogWithoutModal type="error" title={t("common.dialog.error")} className={styles.card} {...buttons}>
      <p>
        {t("cfg_uploader.error_card.description")}:{" "}
        <strong>"{failureText(failure, failed ?? { judged: 0, refused: [] }, t)}"</strong>
      </p>
      {failure === "refusedWrites" && failed && <RefusedWrites cfg={cfg} refused={failed.refused} />}
      {!isRefusedScript(failure) && <p>{t("cfg_uploader.error_card.partial_transfer")}.</p>}
      <UnitRows progresses={progresses} />
    </DialogWithoutModal>
  );
}
