import { z } from "zod";
import { query } from "./bridge";

export interface FileFilter {
  name: string;
  /** Without the dot, such as "qxp". */
  extensions: string[];
}

export interface MessageOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  /** The buttons' labels. Without them the box has one button, "OK". */
  buttons?: { yes: string; no?: string; cancel: string };
}

const PickedPath = z.string().nullable();

/** Native dialogs, modal to this window. A file picked in one may be read and written through `files`. */
export const dialogs = {
  /** Gives the label of the pressed button. Escape and the box's own close button count as cancel. */
  message: (text: string, options: MessageOptions = {}) => query("dialog_message", z.string(), { text, ...options }),
  /** Gives the path of one existing file, or null when cancelled. */
  open: (options: { filters?: FileFilter[] } = {}) => query("dialog_open", PickedPath, options),
  /** Gives the path to write, or null when cancelled. A name without an ending gets the first filter's. */
  save: (options: { filters?: FileFilter[]; defaultPath?: string } = {}) => query("dialog_save", PickedPath, options),
};
