/** Parameter lists as `.cfg` text. */

export { crc32Bytes } from "./crc32";
export { createCfg } from "./createCfg";
export { parseCfg } from "./parseCfg";
