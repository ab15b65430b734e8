import type { ReactNode } from "react";
import type { WindowMode } from "@/shell";

/** For each window mode, how to load its page and what to give it. */
export type ModePages = {
  [Mode in WindowMode as Mode["mode"]]?: (mode: Mode) => Promise<ReactNode>;
};

/**
 * Each row imports its page only when asked, so that a window loads no other mode's code.
 * A page gets its connection through `toUnitConnection` or `toBusConnection`.
 */
export const modePages: ModePages = {
  dev: () => import("./dev/DevLayout").then(({ DevLayout }) => <DevLayout />),
};
