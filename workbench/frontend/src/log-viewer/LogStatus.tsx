import { useTranslation } from "react-i18next";
import { Button, FormCard } from "@/components";
import type { BusConnectionProps } from "@/vumo/types";
import { communicationErrorText, isCommunicationError } from "@/vumo/utils";
import styles from "./LogViewer.module.css";
import type { LogFailure } from "./log/asyncParseLog";
import { formatDateTime } from "./log/dateTime";
import type { ActivationFailure, Reading } from "./useLogReading";

type LogStatusProps = {
  reading: Reading;
  /** The bus of the unit, while it is connected. */
  bus: BusConnectionProps | undefined;
  onRefresh: () => void;
  onActivate: () => void;
  /** Why the last activation of the log failed, if it did. */
  activationFailure?: ActivationFailure;
};

function Failure({ failure, bus }: { failure: LogFailure; bus: BusConnectionProps | undefined }) {
  const { t } = useTranslation();
  return (
    <p role="alert" className={styles.failure}>
      {isCommunicationError(failure) ? communicationErrorText(failure, bus, t) : t(`log_viewer.error.${failure}`)}
    </p>
  );
}

/**
 * Said beside what the reading that followed the activation shows: logging off, as it was, or nothing known of the unit.
 * Where the reading finds logging on, the write went through after all, and nothing is said.
 */
function ActivationFailed({
  failure,
  reading,
  bus,
}: {
  failure: ActivationFailure;
  reading: Reading;
  bus?: BusConnectionProps;
}) {
  const { t } = useTranslation();
  const command = reading.log?.header.command;
  if (command !== undefined && command !== 0) {
    return null;
  }
  const reason = failure === "keptOff" ? t("log_viewer.kept_off") : communicationErrorText(failure, bus, t);
  const key = command === 0 ? "log_viewer.not_activated" : "log_viewer.activation_unknown";
  return (
    <p role="alert" className={styles.failure}>
      {t(key, { reason })}
    </p>
  );
}

/** Entries whose read failed are not part of what the log is known to hold, however the reading ended. */
function EntriesNotRead({ log, bus }: { log: Reading["log"]; bus: BusConnectionProps | undefined }) {
  const { t } = useTranslation();
  const failed = log?.entries.filter((entry) => entry.failure) ?? [];
  const [newest] = failed;
  if (!newest?.failure) {
    return null;
  }
  const reason = communicationErrorText(newest.failure, bus, t);
  return (
    <p role="alert" className={styles.failure}>
      {t("log_viewer.entries_not_read", { count: failed.length, reason })}
    </p>
  );
}

function Progress({ reading: { state, log, failure }, bus, onActivate }: LogStatusProps) {
  const { t } = useTranslation();
  if (failure) {
    return <Failure failure={failure} bus={bus} />;
  }
  if (state === "running") {
    return `${t("log_viewer.reading")}...`;
  }
  // A reading that left entries unread is not done; the alert below counts them.
  const isPartial = log?.entries.some((entry) => entry.failure);
  if (log?.header.command !== 0) {
    return `${t(isPartial ? "log_viewer.read_in_part" : "log_viewer.done")}.`;
  }
  return (
    <>
      {isPartial && `${t("log_viewer.read_in_part")}. `}
      {t("log_viewer.logging_not_active")}.{" "}
      <Button disabled={!bus} onClick={onActivate}>
        {t("log_viewer.activate_log")}
      </Button>
    </>
  );
}

function Summary(props: LogStatusProps) {
  const { t } = useTranslation();
  const { reading, bus } = props;
  const { state, log, failure } = reading;
  if (state === "unsupported") {
    return <p>{t("log_viewer.module_not_supported")}</p>;
  }
  if (!log) {
    return failure ? <Failure failure={failure} bus={bus} /> : <p>{t("log_viewer.not_connected")}</p>;
  }
  const [newest] = log.entries;
  // A ring that could not be walked is not known to be empty.
  const lastLog = newest || failure ? formatDateTime(newest?.fields?.dateTime) : `${t("log_viewer.log_empty")}.`;
  return (
    <dl className={styles.summary}>
      <dt>{t("log_viewer.last_log")}:</dt>
      <dd>{lastLog}</dd>
      <dt>{t("log_viewer.status")}</dt>
      <dd>
        <Progress {...props} />
      </dd>
    </dl>
  );
}

export function LogStatus(props: LogStatusProps) {
  const { t } = useTranslation();
  return (
    <FormCard title={t("log_viewer.log")}>
      <Summary {...props} />
      <EntriesNotRead log={props.reading.log} bus={props.bus} />
      {props.activationFailure && (
        <ActivationFailed failure={props.activationFailure} reading={props.reading} bus={props.bus} />
      )}
      <Button variant="secondary" disabled={!props.bus} onClick={props.onRefresh}>
        {t("log_viewer.refresh_log")}
      </Button>
    </FormCard>
  );
}
