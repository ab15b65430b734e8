import { useClick, useDismiss, useInteractions } from "@floating-ui/react";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { Icons, Tooltip } from "@/components";
import { useDropdown } from "@/components/floating/useDropdown";
import type { ProjectAction, ProjectMenuName } from "@/smoke-project/model";
import { ACTION_ICONS, actionTitleKey, type ProjectActionHandlers } from "./projectActions";
import { shortcutText } from "./shortcuts";
import styles from "./Toolbar.module.css";

/** A tip that mainly tells the shortcut need not hurry. */
const SHORTCUT_TIP_DELAY_MS = 1000;

type ToolButtonProps = { action: ProjectAction; isNarrow: boolean; iconOnly?: boolean };

function ToolButton({ action: { name, handler, shortcut }, isNarrow, iconOnly = isNarrow }: ToolButtonProps) {
  const { t } = useTranslation();
  const Icon = ACTION_ICONS[name];
  const title = t(actionTitleKey(name));
  const tip = (iconOnly || shortcut) && (
    <span className={styles.tip}>
      {iconOnly && title}
      {shortcut && <kbd className={styles.shortcut}>{shortcutText(shortcut)}</kbd>}
    </span>
  );
  return (
    <Tooltip content={tip} side="bottom" delay={shortcut && !isNarrow ? SHORTCUT_TIP_DELAY_MS : undefined}>
      <button type="button" className={styles.tool} aria-label={title} disabled={!handler} onClick={() => handler?.()}>
        <Icon />
        {!iconOnly && title}
      </button>
    </Tooltip>
  );
}

function MenuItem({ action: { name, handler, shortcut } }: { action: ProjectAction }) {
  const { t } = useTranslation();
  const Icon = ACTION_ICONS[name];
  return (
    <button type="button" role="menuitem" className={styles.tool} disabled={!handler} onClick={() => handler?.()}>
      <Icon />
      {t(actionTitleKey(name))}
      {shortcut && <kbd className={styles.shortcut}>{shortcutText(shortcut)}</kbd>}
    </button>
  );
}

function ToolMenu({ name, actions }: { name: ProjectMenuName; actions: ProjectAction[] }) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const { context, refs, floatingStyles } = useDropdown(open, setOpen);
  const { getReferenceProps, getFloatingProps } = useInteractions([useClick(context), useDismiss(context)]);
  return (
    <>
      <button
        ref={refs.setReference}
        type="button"
        className={styles.tool}
        aria-haspopup="menu"
        aria-expanded={open}
        {...getReferenceProps()}
      >
        <Icons.Plus />
        {t(`smoke_configurator.project_action.${name}`)}
        <Icons.ExpandDown size={16} />
      </button>
      {open && (
        <div ref={refs.setFloating} role="menu" className={styles.menu} style={floatingStyles} {...getFloatingProps()}>
          {actions.map((action) => (
            <MenuItem key={action.name} action={action} />
          ))}
        </div>
      )}
    </>
  );
}

type ToolbarProps = {
  actions: ProjectActionHandlers;
  isNarrow: boolean;
  /** The button for the side panel of a narrow window; disabled without an action. */
  menuAction: (() => void) | undefined;
  menuLabel: string;
};

export function Toolbar({ actions, isNarrow, menuAction, menuLabel }: ToolbarProps) {
  return (
    <div className={styles.toolbar}>
      {isNarrow && (
        <>
          <button
            type="button"
            className={styles.tool}
            aria-label={menuLabel}
            disabled={!menuAction}
            onClick={menuAction}
          >
            <Icons.Menu />
          </button>
          <hr className={styles.separator} />
        </>
      )}
      <ToolButton action={actions.undo} isNarrow={isNarrow} iconOnly />
      <ToolButton action={actions.redo} isNarrow={isNarrow} iconOnly />
      <hr className={styles.separator} />
      <ToolMenu name="new_project_menu" actions={[actions.new_blank_project, actions.scan_bus]} />
      {[actions.open_project, actions.save, actions.save_as, actions.write_to, actions.read_from].map((action) => (
        <ToolButton key={action.name} action={action} isNarrow={isNarrow} />
      ))}
    </div>
  );
}
