import { randomId } from "@/common/utils";
import { vumoDevices } from "@/vumo/VumoDevices";
import {
  type Addon,
  alarmNameInFile,
  BITS_PER_PARAMETER,
  type DamperModule,
  damperNameInFile,
  type IoModule,
} from "../../model";
import { type Component, component } from "../xml";
import {
  COMMUNICATION_ERROR_INPUT,
  COMMUNICATION_ERROR_PARAMETER,
  damperFunctions,
  damperModuleFunctions,
  detectorFunctions,
} from "./functions";
import { ioBitComponents } from "./ioBits";

function addonAttributes({ enabled }: Addon, stored: string) {
  return { Name: stored, Enabled: enabled ? undefined : "No" };
}

function damperComponent(damper: Addon, index: number): Component {
  const number = index + 1;
  return component(
    {
      Type: "Damper",
      Description: "Damper without regulation",
      ...addonAttributes(damper, damperNameInFile(damper.name, index)),
      UnitID: `D${number}`,
    },
    damperFunctions(number),
  );
}

function detectorComponent(alarm: Addon): Component {
  return component(
    {
      Type: "SmokeDetector",
      Description: "Smoke Detector",
      ...addonAttributes(alarm, alarmNameInFile(alarm.name)),
      UnitID: "LG1",
    },
    detectorFunctions,
  );
}

export function damperModuleComponent(module: DamperModule): Component {
  const device = vumoDevices[module.deviceType];
  const attributes = {
    Type: "DamperModule",
    ChildLocks: "lkDelete,lkPosition,lkDrop,lkOperations,lkFunctions,lkCheckMarks",
    Description: module.description,
    Help: device.hazeEditorHelpText,
    Hint: device.hazeEditorHintText,
    ID: module.id,
    Name: device.dispName,
    ProductName: device.hazeEditorProductName,
    StationAddress: module.address.station,
    GroupAddress: module.address.group,
  };
  return component(attributes, [
    ...module.dampers.map(damperComponent),
    detectorComponent(module.alarm),
    ...damperModuleFunctions,
  ]);
}

/** `index` is the module's place among the I/O modules; it decides the bit that reports the module as silent. */
export function ioModuleComponent(module: IoModule, index: number): Component {
  const device = vumoDevices[module.deviceType];
  const attributes = {
    Type: "IOModule",
    Name: device.dispName,
    ID: module.id,
    Description: module.description,
    Help: device.hazeEditorHelpText,
    Hint: device.hazeEditorHintText,
    ProductName: device.hazeEditorProductName,
    StationAddress: module.address.station,
    GroupAddress: module.address.group,
  };
  const communicationError = component({
    ...COMMUNICATION_ERROR_INPUT,
    BitNumber: (index % BITS_PER_PARAMETER) + 1,
    ID: randomId(),
    Parameter: COMMUNICATION_ERROR_PARAMETER + Math.floor(index / BITS_PER_PARAMETER),
  });
  return component(attributes, [...ioBitComponents(module), communicationError]);
}
