import { z } from "zod";
import { command, query } from "./bridge";

/** The shell refuses every file that was not picked in one of this window's dialogs and is not in its data folder. */
export const files = {
  /** Rejects when the file is not UTF-8. */
  readTextFile: (path: string) => query("file_read_text", z.string(), { path }),
  /** Writes UTF-8. The file is replaced as a whole, so a failed write leaves the old one. */
  writeTextFile: (path: string, text: string) => command("file_write_text", { path, text }),
};
