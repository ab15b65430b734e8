import { z } from "zod";
import { bridge, command, query } from "./bridge";

export type WindowIcon = "default" | "dff";

export type ResizeEdge =
  "top" | "bottom" | "left" | "right" | "top-left" | "top-right" | "bottom-left" | "bottom-right";

/**
 * Makes every request to close the window wait for `mayClose`; without a guard the window closes at once.
 * A page has one guard. Requests made while it is deciding are dropped, and one that throws keeps the window open.
 */
function guardClose(mayClose: () => Promise<boolean>): Promise<void> {
  let deciding = false;
  bridge().listen("close_requested", async () => {
    if (deciding) {
      return;
    }
    deciding = true;
    try {
      if (await mayClose()) {
        await command("window_destroy");
      }
    } finally {
      deciding = false;
    }
  });
  return command("window_guard_close");
}

/** The native window around this page. It has no frame: the page draws the title bar and the resize handles. */
export const nativeWindow = {
  setTitle: (title: string) => command("window_set_title", { title }),
  /** Sets the native icon and gives the same picture as a `data:` URL for the title bar. */
  setIcon: (icon: WindowIcon) => query("window_set_icon", z.string(), { icon }),
  /** While false, the window manager and the command `window close` cannot close the window; `close` still can. */
  setClosable: (closable: boolean) => command("window_set_closable", { closable }),

  isResizable: () => query("window_is_resizable", z.boolean()),
  isMaximized: () => query("window_is_maximized", z.boolean()),
  /** Also called when the window is maximized or restored. Returns a function that removes the listener. */
  onResized: (listener: () => void) => bridge().listen("resized", listener),

  minimize: () => command("window_minimize"),
  /** Does nothing for a window that is not resizable. */
  toggleMaximize: () => command("window_toggle_maximize"),
  /**
   * Hands the pressed left button to the window manager, which moves the window until it is released.
   * The page sees no release, so call it on the first move after the press if double clicks matter.
   */
  startDragging: () => command("window_start_dragging"),
  /** Like `startDragging`, for an edge or corner of a resizable window. */
  startResizing: (edge: ResizeEdge) => command("window_start_resizing", { edge }),

  /** Asks the window to close; the request passes the guard. */
  close: () => command("window_close"),
  guardClose,
};
