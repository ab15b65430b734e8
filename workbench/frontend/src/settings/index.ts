export { SettingsButton, SettingsDialog } from "./SettingsDialog";
export { SettingsProvider, useSettingsContext, useSettingsEnabled } from "./SettingsProvider";
