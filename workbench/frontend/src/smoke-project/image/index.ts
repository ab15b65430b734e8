/** The smoke configuration in the central unit's EEPROM: compiling a project into it, and reading it back. */

export { compileSmokeConfig, MAX_IMAGE_LENGTH } from "./compile/compileSmokeConfig";
export { convertConfigToProject } from "./convert/convertConfigToProject";
export { isIoLinkRecord } from "./convert/moduleRecords";
export type * from "./decode/config";
export { MissingParameterError } from "./decode/cursor";
export { findLogicType, type LogicFlag, type LogicTree, type LogicType, logicTypeCode } from "./decode/logic";
export * from "./decode/parseConfig";
export { type ParameterList, WATCHDOG_PARAM } from "./layout";
export { decodeVr2Char } from "./text";
