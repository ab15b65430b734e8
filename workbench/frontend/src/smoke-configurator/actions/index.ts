/** What is done to the project as a whole. Each action reports through the one dialog that the store describes. */

export type { WriteWent } from "./centralUnit";
export { eepromReader, errorText, netAddressOf } from "./centralUnit";
export type * from "./globalAction";
export { newBlankProject, scanBus } from "./newProject";
export { loadQxpProject, okToDiscard, openFile, saveFile } from "./projectFile";
export { readProject } from "./readProject";
export { isActionRunning, onClose, useGlobalActionStore } from "./store";
export { writeProject } from "./writeProject";
