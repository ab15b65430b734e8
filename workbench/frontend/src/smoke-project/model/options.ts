import type { TFunction } from "i18next";
import { appCapabilities } from "@/common/appCapabilities";
import type { KorvenLanguage } from "@/vumo/types";
import { vumoDevices } from "@/vumo/VumoDevices";
import { type ConnectionAction, NO_ACTION } from "./actions";
import {
  type ConnectionType,
  DAMPER_DEVICES,
  type DamperDevice,
  type FunctionTestSettings,
  IO_DEVICES,
  type IoDevice,
  type SupportedDevice,
} from "./schema";

/** A choice as it is shown. */
export type Option<Value> = { value: Value; label: string };
/** A choice whose label has yet to be translated. */
export type KeyedOption<Value> = { value: Value; labelKey: string };

export function translateOptions<Value>(options: readonly KeyedOption<Value>[], t: TFunction): Option<Value>[] {
  return options.map(({ value, labelKey }) => ({ value, label: t(labelKey) }));
}

function productOption<Device extends SupportedDevice>(device: Device): Option<Device> {
  return { value: device, label: vumoDevices[device].dispName };
}

export const DAMPER_PRODUCT_OPTIONS: Option<DamperDevice>[] = DAMPER_DEVICES.map(productOption);

export function getIoProductOptions(devices: readonly IoDevice[] = IO_DEVICES): Option<IoDevice>[] {
  return devices
    .filter((device) => vumoDevices[device].isReleased || appCapabilities.allowUnreleased)
    .map(productOption);
}

export const LANGUAGE_OPTIONS: readonly KeyedOption<KorvenLanguage>[] = [
  { value: "Swedish", labelKey: "common.language.swedish" },
  { value: "English", labelKey: "common.language.english" },
];

export const FUNCTION_TEST_OPTIONS: readonly KeyedOption<FunctionTestSettings["option"]>[] = [
  { value: "modbus_input", labelKey: "smoke_configurator.function_test_settings_cfg.use_modbus_digital_input" },
  { value: "weekly_schedule", labelKey: "smoke_configurator.function_test_settings_cfg.use_weekly_schedule" },
];

function actionOption(value: ConnectionAction, name: string): KeyedOption<ConnectionAction> {
  return { value, labelKey: `smoke_configurator.io_connection.action.${name}` };
}

const INPUT_OPTIONS = [
  actionOption("Fire Alarm Input", "fire_alarm_input"),
  actionOption("Damper Function Test Input", "function_test_input"),
];
const OUTPUT_OPTIONS = [
  actionOption("Fire Alarm Output", "fire_alarm_output"),
  actionOption("Damper Error Output", "damper_error_output"),
  actionOption("Communication Error Output", "communication_error_output"),
  actionOption("Damper Function Test Output", "function_test_output"),
];
const ACTION_OPTIONS: Record<ConnectionType, KeyedOption<ConnectionAction>[]> = {
  input: INPUT_OPTIONS,
  output: OUTPUT_OPTIONS,
  relay: OUTPUT_OPTIONS,
  selectable: [...OUTPUT_OPTIONS, ...INPUT_OPTIONS],
};

export function getConnectionActions(type: ConnectionType, t: TFunction): Option<ConnectionAction>[] {
  return translateOptions([...ACTION_OPTIONS[type], actionOption(NO_ACTION, "no_function")], t);
}

export type ModuleFilter = "all" | "damperModules" | "ioModules";

export const FILTER_TABS: readonly KeyedOption<ModuleFilter>[] = [
  { value: "all", labelKey: "smoke_configurator.tab.all" },
  { value: "damperModules", labelKey: "smoke_configurator.tab.damper" },
  { value: "ioModules", labelKey: "smoke_configurator.tab.io" },
];

export const DAMPER_TABLE_HEADER_KEYS = [
  "smoke_configurator.header.address",
  "smoke_configurator.header.product",
  "smoke_configurator.header.damper",
  "smoke_configurator.header.alarm",
  "component.firecell.one",
  "common.description",
] as const;

export const IO_TABLE_HEADER_KEYS = [
  "smoke_configurator.header.address",
  "smoke_configurator.header.product",
  "smoke_configurator.header.io_connections",
  "common.description",
] as const;

export type ProjectActionName =
  "new_blank_project" | "scan_bus" | "open_project" | "save" | "save_as" | "write_to" | "read_from" | "undo" | "redo";
export type ProjectMenuName = "new_project_menu";

/** `key` is upper case. */
export type Shortcut = { ctrl?: boolean; shift?: boolean; alt?: boolean; key: string };

/** An entry of the toolbar; it is disabled while it has no handler. */
export type ProjectAction = { name: ProjectActionName; handler?: () => void; shortcut?: Shortcut };
