import { useContext, useState } from "react";
import { useTranslation } from "react-i18next";
import { DialogWithoutModal, Icons } from "@/components";
import { RichText } from "@/i18n/RichText";
import type { CfgWrite } from "@/shell";
import {
  isRefusedScript,
  listWrites,
  refusedWritesText,
  UNANSWERED_TEXTS,
  type UnitFailure,
  type UnitUpload,
  type UploadOutcome,
  whatWent,
} from "@/vumo/cfgUpload";
import { VumoBusConnectionContext, VumoUnitConnectionContext } from "@/vumo/connection";
import type { VumoUnit } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { useWindowKeptOpen } from "@/window-chrome";
import styles from "./CfgUploader.module.css";
import { CfgUploaderProgress, failureText, UnitRows } from "./CfgUploaderProgress";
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
  onClose: (outcome: "cancelled" | UploadOutcome) => void;
};

/** Asks, writes the script to the units over the window's bus, and tells how it went. */
export function CfgUploadProcess({ cfg, units, onClose }: CfgUploadProcessProps) {
  const { t } = useTranslation();
  const bus = useContext(VumoBusConnectionContext);
  const unitConnection = useContext(VumoUnitConnectionContext);
  const [step, setStep] = useState<"confirm" | "uploading" | UploadOutcome>("confirm");
  const [progresses, setProgresses] = useState<UploadProgresses>([]);
  const [writes, setWrites] = useState<readonly CfgWrite[] | undefined>([]);
  useWindowKeptOpen(step === "uploading");
  if (!bus) {
    throw new Error("CfgUploadProcess got no VumoBusConnection");
  }

  const start = async () => {
    setStep("uploading");
    const listed = await listWrites(cfg);
    setWrites(listed);
    const script = { cfg, writes: listed };
    const upload =
      unitConnection && units.length === 1
        ? uploadSingleCfg(script, unitConnection, setProgresses)
        : uploadCfgs(bus, script, units, setProgresses);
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
          textScrolls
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
          textScrolls
        >
          <p>{t("cfg_uploader.completed_card.description")}.</p>
          <Icons.CheckCircle size={64} className={styles.checkMark} />
        </DialogWithoutModal>
      );
    default:
      return (
        <Failure writes={writes} failure={step} progresses={progresses} onRetry={start} onClose={() => onClose(step)} />
      );
  }
}

type FailureProps = {
  writes: readonly CfgWrite[] | undefined;
  failure: UnitFailure;
  progresses: UploadProgresses;
  onRetry: () => void;
  onClose: () => void;
};

/**
 * What the failed unit is known to hold: how many of the script's writes it answered, which of them it refused, and
 * whether it may hold a write whose answer was lost. A partial write is warned of only where some writes went.
 */
function WhatTheUnitHolds({
  failure,
  unit,
  writes,
}: {
  failure: UnitFailure;
  unit: UnitUpload;
  writes: readonly CfgWrite[] | undefined;
}) {
  const { t } = useTranslation();
  if (isRefusedScript(failure)) {
    return null;
  }
  const { unanswered, partial } = whatWent(failure, unit, writes);
  const unansweredKey = UNANSWERED_TEXTS[unanswered];
  // An upload that ends in refused writes has had each of its writes answered, which its own text counts. Where the
  // writes could not be listed, how many of the file's own were answered is not known.
  const { ownAnswered, ownTotal } = unit;
  // Refused writes that cannot be named are said by the failure itself, unless the bus failed after them.
  const saysRefusal = failure === "refusedWrites" && !unit.refused.some((place) => writes?.[place] !== undefined);
  const went = [
    failure !== "refusedWrites" && ownTotal !== undefined && ownTotal > 0
      ? t("cfg_uploader.error_card.answered", { count: ownAnswered, total: ownTotal })
      : undefined,
    unansweredKey && t(unansweredKey),
  ].filter((sentence) => sentence !== undefined);
  return (
    <>
      {went.length > 0 && <p>{went.map((sentence) => `${sentence}.`).join(" ")}</p>}
      {unit.refused.length > 0 && !saysRefusal && <p>{refusedWritesText(writes, unit.refused, t)}</p>}
      {partial && <p>{t("cfg_uploader.error_card.partial_transfer")}.</p>}
    </>
  );
}

/** A script that the server refused reached no unit: trying again cannot help. */
function Failure({ writes, failure, progresses, onRetry, onClose }: FailureProps) {
  const { t } = useTranslation();
  const bus = useContext(VumoBusConnectionContext)?.busConnection;
  const failed = progresses.find(({ progress }) => progress === failure) ?? progresses.at(-1);
  const buttons = isRefusedScript(failure)
    ? { continueButton: { label: t("common.button.close"), action: onClose } }
    : { closeButton: onClose, continueButton: { label: t("common.button.retry"), action: onRetry } };
  return (
    <DialogWithoutModal type="error" title={t("common.dialog.error")} className={styles.card} textScrolls {...buttons}>
      <p>
        {t("cfg_uploader.error_card.description")}:{" "}
        <strong>"{failureText(failure, failed ?? { ownTotal: 0, refused: [] }, t, bus)}"</strong>
      </p>
      {failed && <WhatTheUnitHolds failure={failure} unit={failed} writes={writes} />}
      <UnitRows progresses={progresses} />
    </DialogWithoutModal>
  );
}
