import type { ComponentProps } from "react";
import { useTranslation } from "react-i18next";
import { Accordion, Dialog, ProgressBar } from "@/components";
import { vumoAddrToString } from "@/vumo/utils";
import { errorText, onClose, readProject, type ScanState } from "../actions";
import { Fact, OverviewList } from "../shared/OverviewList";
import type { Scan, ScanStep } from "./evaluateScan";
import styles from "./scan.module.css";
import { useScan } from "./useScan";

type DialogProps = ComponentProps<typeof Dialog>;

const KINDS: Record<ScanStep, DialogProps["type"]> = {
  checkDefault: "success",
  notDefaultWarning: "warning",
  start: "success",
  scanning: "success",
  success: "success",
  failure: "error",
  checkFailure: "error",
};

type Found = Pick<Scan, "project" | "unknownModules" | "unreadAddresses"> & Pick<ScanState, "busConnection">;

function FoundModules({ project, unknownModules, unreadAddresses, busConnection }: Found) {
  const { t } = useTranslation();
  const heading = t("smoke_configurator.module_scanning.unknown_modules_heading");
  const unreadHeading = t("smoke_configurator.module_scanning.unread_addresses_heading");
  return (
    <div className={styles.found}>
      {project && <OverviewList modules={project.modules} showSummary={false} />}
      {unknownModules.length > 0 && (
        <Accordion title={<span className={styles.warning}>{heading}</span>} defaultOpen>
          <div className={styles.unknown}>
            {unknownModules.map(([type, count]) => (
              <Fact key={type} label={type}>
                {count}
              </Fact>
            ))}
          </div>
        </Accordion>
      )}
      {unreadAddresses.length > 0 && (
        <Accordion title={<span className={styles.warning}>{unreadHeading}</span>} defaultOpen>
          <div className={styles.unknown}>
            {unreadAddresses.map(([address, error]) => (
              <Fact key={vumoAddrToString(address)} label={vumoAddrToString(address)}>
                {errorText(error, busConnection.busConnection)}
              </Fact>
            ))}
          </div>
        </Accordion>
      )}
    </div>
  );
}

function StepBody({
  step,
  progress,
  currentAddress,
  busConnection,
  ...found
}: Scan & Pick<ScanState, "busConnection">) {
  const { t } = useTranslation();
  const hint = <p>{t("smoke_configurator.module_scanning.modules_need_addresses_explanation")}</p>;
  if (step === "checkDefault") {
    return <ProgressBar />;
  }
  if (step === "scanning") {
    const vumoAddr = vumoAddrToString(currentAddress);
    return (
      <>
        {hint}
        <ProgressBar value={progress} />
        <Accordion title={t("smoke_configurator.module_scanning.scanning_progress_text", { vumoAddr })}>
          <FoundModules {...found} busConnection={busConnection} />
        </Accordion>
      </>
    );
  }
  return (
    <>
      <p>{t(`smoke_configurator.module_scanning.${step}.description`)}</p>
      {step === "start" && hint}
      {step === "success" && <FoundModules {...found} busConnection={busConnection} />}
      {step === "failure" && <FoundModules {...found} project={undefined} busConnection={busConnection} />}
    </>
  );
}

/** Makes a new project of the modules that answer on the bus. */
export function ModuleScanningDialog({ busConnection, defaultPin, onImport }: ScanState) {
  const { t } = useTranslation();
  const { goTo, ...scan } = useScan(busConnection, defaultPin);
  const { step, project } = scan;

  function readInstead() {
    onClose();
    readProject(busConnection);
  }

  const buttons: Partial<Record<ScanStep, Pick<DialogProps, "alternativeButton" | "continueButton">>> = {
    notDefaultWarning: {
      alternativeButton: { label: t("smoke_configurator.project_action.scan_bus"), action: () => goTo("start") },
      continueButton: { label: t("smoke_configurator.project_action.read_from"), action: readInstead },
    },
    start: { continueButton: () => goTo("scanning") },
    success: project && {
      continueButton: { label: t("smoke_configurator.module_scanning.import_button"), action: () => onImport(project) },
    },
    checkFailure: { continueButton: { label: t("common.button.try_again"), action: () => goTo("checkDefault") } },
  };

  return (
    <Dialog
      type={KINDS[step]}
      title={t(`smoke_configurator.module_scanning.${step}.title`)}
      className={styles.dialog}
      closeButton={onClose}
      {...buttons[step]}
    >
      <div className={styles.body}>
        <StepBody {...scan} busConnection={busConnection} />
      </div>
    </Dialog>
  );
}
