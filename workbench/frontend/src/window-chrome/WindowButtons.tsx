import clsx from "clsx";
import { nativeWindow } from "@/shell";
import styles from "./WindowChrome.module.css";

/** Paths in a 10 by 10 box. */
const GLYPHS = {
  Minimize: "M0 5.5h10",
  Maximize: "M.5.5h9v9h-9z",
  Restore: "M.5 2.5h7v7h-7zM2.5 2.5v-2h7v7h-2",
  Close: "M0 0l10 10M10 0L0 10",
};

function WindowButton({ name, action }: { name: keyof typeof GLYPHS; action: () => void }) {
  return (
    <button
      type="button"
      tabIndex={-1}
      aria-label={name}
      className={clsx(styles.windowButton, name === "Close" && styles.close)}
      onClick={action}
    >
      <svg viewBox="0 0 10 10" width="10" height="10" fill="none" stroke="currentColor" aria-hidden="true">
        <path d={GLYPHS[name]} />
      </svg>
    </button>
  );
}

type WindowButtonsProps = { resizable: boolean; maximized: boolean; closable: boolean };

export function WindowButtons({ resizable, maximized, closable }: WindowButtonsProps) {
  return (
    <>
      <WindowButton name="Minimize" action={nativeWindow.minimize} />
      {resizable && <WindowButton name={maximized ? "Restore" : "Maximize"} action={nativeWindow.toggleMaximize} />}
      {closable && <WindowButton name="Close" action={nativeWindow.close} />}
    </>
  );
}
