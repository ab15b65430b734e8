// A page that does nothing by itself, so that tests can call the shell as the real pages do.

import * as shell from "@/shell";

declare global {
  var vumo: typeof shell;
}

globalThis.vumo = shell;
