import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Accordion, BaseCard, Checkbox, Dialog, Icons } from "@/components";
import {
  type DamperModule,
  getDamperModules,
  getIoModules,
  type IoModule,
  NO_ACTION,
  useProjectContext,
} from "@/smoke-project/model";
import { vumoAddrToString } from "@/vumo/utils";
import { vumoDevices } from "@/vumo/VumoDevices";
import type { WriteState } from "../actions";
import { Fact, OverviewList } from "../shared/OverviewList";
import { HelpMark } from "../shared/tips";
import styles from "./dialogs.module.css";

function IdleModules({ kind, modules }: { kind: "damper" | "io"; modules: (DamperModule | IoModule)[] }) {
  const { t } = useTranslation();
  const texts = `smoke_configurator.write_project.warning.${kind}`;
  const count = modules.length;
  if (count === 0) {
    return null;
  }
  return (
    <BaseCard className={styles.issueCard}>
      <div className={styles.issueTitle}>
        {t(`${texts}.title`)}
        <HelpMark text={t(`${texts}.explanation`)} />
      </div>
      <Accordion title={t(`${texts}.hidden.${count === 1 ? "one" : "plural"}`, { count })}>
        <div className={styles.moduleList}>
          <table>
            <thead>
              <tr>
                <th>{t("smoke_configurator.header.address")}</th>
                <th>{t("smoke_configurator.header.product")}</th>
              </tr>
            </thead>
            <tbody>
              {modules.map(({ id, address, deviceType }) => (
                <tr key={id}>
                  <td>{vumoAddrToString(address)}</td>
                  <td>{vumoDevices[deviceType].dispName}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      </Accordion>
    </BaseCard>
  );
}

/** What is about to be written where. Modules that would do nothing have to be acknowledged. */
export function WriteConfirmation({ socketAddr, onConfirm, onCancel }: Extract<WriteState, { step: "confirm" }>) {
  const { t } = useTranslation();
  const { modules, settings } = useProjectContext();
  const [accepted, setAccepted] = useState(false);
  const idleDamperModules = getDamperModules(modules).filter(({ dampers, alarm }) =>
    [...dampers, alarm].every(({ enabled }) => !enabled),
  );
  const idleIoModules = getIoModules(modules).filter(({ connections }) =>
    connections.every(({ action }) => action === NO_ACTION),
  );
  const hasIssues = idleDamperModules.length > 0 || idleIoModules.length > 0;

  return (
    <Dialog
      type="success"
      title={t("cfg_uploader.confirm_card.transfer_to_central_unit")}
      className={styles.wide}
      closeButton={onCancel}
      continueButton={{ action: onConfirm, disabled: hasIssues && !accepted }}
    >
      <div className={styles.columns}>
        <div className={styles.facts}>
          <Fact label={`${vumoDevices.VR2.dispName} IP`}>{socketAddr}</Fact>
          <Fact label={t("smoke_configurator.project_settings_cfg.project")}>{settings.projectName}</Fact>
          <hr />
          <OverviewList modules={modules} collapsible={false} />
          <hr />
          <Fact label={t("manager.columns.watchdog")}>
            {settings.watchdogTimeout} {t("common.seconds")}
          </Fact>
        </div>
        {hasIssues && (
          <div className={styles.issues}>
            <h3>
              <Icons.Warning size={18} /> {t("smoke_configurator.write_project.warning.title")}
            </h3>
            <IdleModules kind="damper" modules={idleDamperModules} />
            <IdleModules kind="io" modules={idleIoModules} />
            <Checkbox checked={accepted} onChange={(event) => setAccepted(event.target.checked)}>
              {t("smoke_configurator.write_project.warning.confirmation")}
            </Checkbox>
          </div>
        )}
      </div>
    </Dialog>
  );
}
