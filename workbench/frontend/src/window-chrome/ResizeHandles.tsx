import { nativeWindow, type ResizeEdge } from "@/shell";
import styles from "./ResizeHandles.module.css";

/** The corners come last, so that they lie on top of the sides. */
const EDGES: ResizeEdge[] = ["top", "bottom", "left", "right", "top-left", "top-right", "bottom-left", "bottom-right"];

export function ResizeHandles() {
  return EDGES.map((edge) => (
    <div
      key={edge}
      aria-hidden="true"
      className={styles.handle}
      data-edge={edge}
      onMouseDown={(event) => event.button === 0 && nativeWindow.startResizing(edge)}
    />
  ));
}
