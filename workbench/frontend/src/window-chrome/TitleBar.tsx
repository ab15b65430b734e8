import type { ReactNode } from "react";
import { nativeWindow } from "@/shell";
import styles from "./WindowChrome.module.css";

const LEFT_BUTTON = 0;
const DRAG_THRESHOLD_PX = 3;

/** The window manager keeps the mouse once it has it, so it gets it only on a move: a double click needs releases. */
function dragOnMove(press: { button: number; screenX: number; screenY: number }) {
  if (press.button !== LEFT_BUTTON) {
    return;
  }
  const watch = new AbortController();
  const move = ({ screenX, screenY }: MouseEvent) => {
    if (Math.hypot(screenX - press.screenX, screenY - press.screenY) >= DRAG_THRESHOLD_PX) {
      watch.abort();
      nativeWindow.startDragging();
    }
  };
  window.addEventListener("mousemove", move, { signal: watch.signal });
  window.addEventListener("mouseup", () => watch.abort(), { signal: watch.signal });
}

type TitleBarProps = { title: string; picture: string | undefined; children: ReactNode };

/** Everything in it but `children` moves the window, and maximizes it on a double click. */
export function TitleBar({ title, picture, children }: TitleBarProps) {
  return (
    <header className={styles.titleBar}>
      {/* biome-ignore lint/a11y/noStaticElementInteractions: the keyboard has the window manager's own shortcuts */}
      <div className={styles.grip} onMouseDown={dragOnMove} onDoubleClick={nativeWindow.toggleMaximize}>
        {picture && <img src={picture} alt="" className={styles.icon} />}
        <span className={styles.title}>{title}</span>
      </div>
      {children}
    </header>
  );
}
