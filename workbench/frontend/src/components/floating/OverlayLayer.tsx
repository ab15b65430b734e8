import { FloatingPortal as Portal } from "@floating-ui/react";
import { createContext, type ReactNode, useContext, useState } from "react";
import styles from "./OverlayLayer.module.css";

/** Null while the layer is being set up; undefined outside any layer. */
const OverlayRootContext = createContext<HTMLElement | null | undefined>(undefined);

/** The area in which floating parts lie above the page. The title bar is outside it, so no dialog covers that. */
export function OverlayLayer({ children }: { children?: ReactNode }) {
  const [root, setRoot] = useState<HTMLElement | null>(null);
  return (
    <OverlayRootContext value={root}>
      <div className={styles.layer}>
        <div className={styles.page}>{children}</div>
        <div ref={setRoot} className={styles.floating} />
      </div>
    </OverlayRootContext>
  );
}

export function useOverlayRoot() {
  return useContext(OverlayRootContext);
}

export function FloatingPortal({ children }: { children?: ReactNode }) {
  return <Portal root={useOverlayRoot()}>{children}</Portal>;
}
