/** Projects as `.qxp` files, the documents of the Haze Editor. */

export { parseQxpStringToProject } from "./read/parseQxp";
export { generateQxpfromProject } from "./write/generateQxp";
