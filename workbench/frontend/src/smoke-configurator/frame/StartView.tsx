import { useTranslation } from "react-i18next";
import logo from "@/assets/logo.svg";
import type { ProjectAction } from "@/smoke-project/model";
import { ACTION_ICONS, actionTitleKey, type ProjectActionHandlers } from "./projectActions";
import styles from "./StartView.module.css";

function ActionGroup({ title, actions }: { title: string; actions: ProjectAction[] }) {
  const { t } = useTranslation();
  return (
    <section className={styles.group}>
      <h2>{title}</h2>
      {actions.map(({ name, handler }) => {
        const Icon = ACTION_ICONS[name];
        return (
          <button key={name} type="button" className={styles.choice} disabled={!handler} onClick={() => handler?.()}>
            <Icon size={36} strokeWidth={1.4} className={styles.icon} />
            {t(actionTitleKey(name))}
          </button>
        );
      })}
    </section>
  );
}

/** The four ways to a project, shown until there is one. */
export function StartView({ actions }: { actions: ProjectActionHandlers }) {
  const { t } = useTranslation();
  return (
    <div className={styles.view}>
      <img src={logo} alt="" className={styles.logo} />
      <ActionGroup
        title={t("smoke_configurator.start_page.new_project")}
        actions={[actions.new_blank_project, actions.scan_bus]}
      />
      <ActionGroup
        title={t("smoke_configurator.start_page.open_existing_project")}
        actions={[actions.open_project, actions.read_from]}
      />
    </div>
  );
}
