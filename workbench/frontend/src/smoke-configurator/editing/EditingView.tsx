import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { ButtonGroup } from "@/components";
import { FILTER_TABS, translateOptions } from "@/smoke-project/model";
import { AddModuleForm } from "./AddModuleForm";
import styles from "./EditingView.module.css";
import { useFollowChanges, useFollowErrors } from "./following";
import { ModuleTable } from "./ModuleTable";
import { TipsHiddenContext } from "./ValidationTip";
import { setFilter, useViewStore } from "./viewStore";

type EditingViewProps = {
  openSidePanel: () => void;
  /** Whether the side panel lies over it. */
  covered: boolean;
};

/** The project's modules, with the filter and the form that adds more. */
export const EditingView = memo(function EditingView({ openSidePanel, covered }: EditingViewProps) {
  const { t } = useTranslation();
  const filter = useViewStore((view) => view.filter);
  const hasError = useFollowErrors();
  useFollowChanges(openSidePanel);
  return (
    <TipsHiddenContext value={covered}>
      <div className={clsx(styles.view, covered && styles.covered)} inert={covered}>
        <div className={styles.header}>
          <ButtonGroup
            options={translateOptions(FILTER_TABS, t)}
            value={filter}
            onChange={setFilter}
            disabled={hasError}
          />
          <AddModuleForm />
        </div>
        <ModuleTable />
      </div>
    </TipsHiddenContext>
  );
});
