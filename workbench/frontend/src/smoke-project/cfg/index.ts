/** Parameter lists as `.cfg` text. */

export { crc32Bytes } from "./crc32";
export { createCfg, holdsWatchdogTrigger, watchdogTriggerOf } from "./createCfg";
export { parseCfg } from "./parseCfg";
