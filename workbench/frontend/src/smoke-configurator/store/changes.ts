import type {
  ConnectionAction,
  Do4,
  FireCell,
  FunctionTestSettings,
  Module,
  ProjectSettings,
  SupportedDevice,
} from "@/smoke-project/model";
import type { KorvenLanguage, VumoAddr } from "@/vumo/types";

export type DamperChange = { moduleId: string } & (
  | { type: "changeDamperEnabled"; damperId: string; enabled: boolean }
  | { type: "changeDamperName"; damperId: string; name: string }
  | { type: "changeAlarmPointEnabled"; enabled: boolean }
  | { type: "changeAlarmPointName"; name: string }
  | { type: "changeModuleFireCells"; fireCells: number[] }
);

export type ConnectionChange = { moduleId: string; connectionId: string } & (
  | { type: "changeConnectionName"; name: string }
  | { type: "changeConnectionAction"; action: ConnectionAction }
  | { type: "changeConnectionFireCells"; fireCells: number[] }
);

/** An edit as a view asks for it. */
export type ProjectChange =
  | { type: "addModules"; deviceType: SupportedDevice; amount: number; address?: Partial<VumoAddr> }
  | { type: "removeModule"; moduleId: string }
  | { type: "changeAddress"; moduleId: string; address: Partial<VumoAddr> }
  | { type: "changeDeviceType"; moduleId: string; newDevice: SupportedDevice }
  | { type: "changeDescription"; moduleId: string; description: string }
  | DamperChange
  | ConnectionChange
  | { type: "changeProjectName"; name: string }
  | { type: "changeWatchdogTimeout"; watchdogTimeout: number | undefined }
  | { type: "changePin"; pin: string }
  | { type: "changeLanguage"; language: KorvenLanguage }
  | { type: "changeDo4"; do4: Do4 }
  | { type: "changeFunctionTestSettings"; fireCellIds: number[]; functionTestSettings: FunctionTestSettings };

export type SettingsEventType =
  "projectNameChanged" | "watchdogTimeoutChanged" | "pinChanged" | "languageChanged" | "do4Changed";

/** What a step did, so that the views can show it. */
export type StepEvent =
  | { type: "modulesAdded"; moduleIds: string[] }
  | { type: "moduleRemoved"; moduleId: string; removedModule: Module }
  | { type: "addressChanged" | "deviceTypeChanged" | "descriptionChanged" | "moduleFireCellsChanged"; moduleId: string }
  | { type: "damperEnabledChanged" | "damperNameChanged"; moduleId: string; damperId: string; enabled: boolean }
  | {
      type: "alarmPointEnabledChanged" | "alarmPointNameChanged";
      moduleId: string;
      alarmPointId: string;
      enabled: boolean;
    }
  | { type: "ioNameChanged" | "ioFireCellsChanged"; moduleId: string; connectionId: string }
  | { type: "ioActionChanged"; moduleId: string; connectionId: string; action: ConnectionAction }
  | { type: SettingsEventType | "functionTestSettingsChanged" };

export type ProjectChangeEvent = StepEvent | { type: "undo"; event: StepEvent };

/** A step holds whole replacements, so replaying it makes no new ids and asks for no texts. */
export type Step = { event: StepEvent } & (
  | { type: "addModules"; modules: Module[]; fireCells?: FireCell[] }
  | { type: "removeModule"; moduleId: string }
  | { type: "updateModule"; moduleId: string; module: Module; fireCells?: FireCell[] }
  | { type: "updateSettings"; settings: ProjectSettings }
  | { type: "updateFireCells"; fireCells: FireCell[] }
);

/** A step of the undo history, with the request that it was built from. */
export type BuiltProjectChange = Step & { change: ProjectChange };
