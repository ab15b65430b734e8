import type { TFunction } from "i18next";
import type { VumoAddr } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { type ConnectionAction, NO_ACTION } from "./actions";
import { getActionDirection } from "./connections";
import type { ConnectionType, DamperModule, IoModule, Module, UnkownIoModule } from "./schema";

type Address = Partial<VumoAddr>;

/** "00:05 Damper 1" and "00:05 Alarm point", with the word captured. */
const NUMBERED_DEFAULT_NAME = /^\d\d:\d\d (.+) \d+$/;
const PLAIN_DEFAULT_NAME = /^\d\d:\d\d (.+)$/;

export function defaultDamperName(address: Address, index: number, t: TFunction): string {
  return `${vumoAddrToString(address)} ${t("component.damper.one")} ${index + 1}`;
}

export function defaultAlarmName(address: Address, t: TFunction): string {
  return `${vumoAddrToString(address)} ${t("component.alarm.one")}`;
}

function connectionWord(type: ConnectionType, action: ConnectionAction, t: TFunction): string {
  return t(`component.io.${type === "selectable" ? getActionDirection(action) : type}`);
}

export function defaultIoConnectionName(
  address: Address,
  t: TFunction,
  action: ConnectionAction,
  type: ConnectionType,
  position: number,
): string {
  return action === NO_ACTION ? "" : `${vumoAddrToString(address)} ${connectionWord(type, action, t)} ${position}`;
}

function moveDamperModule(module: DamperModule, address: Address, t: TFunction): DamperModule {
  const dampers = module.dampers.map((damper, index) => {
    const hasDefaultName = damper.enabled && NUMBERED_DEFAULT_NAME.exec(damper.name)?.[1] === t("component.damper.one");
    return hasDefaultName ? { ...damper, name: defaultDamperName(address, index, t) } : damper;
  });
  const { alarm } = module;
  const hasDefaultName = alarm.enabled && PLAIN_DEFAULT_NAME.exec(alarm.name)?.[1] === t("component.alarm.one");
  return {
    ...module,
    address,
    dampers,
    alarm: hasDefaultName ? { ...alarm, name: defaultAlarmName(address, t) } : alarm,
  };
}

function moveIoModule(module: IoModule | UnkownIoModule, address: Address, t: TFunction): Module {
  const connections = module.connections.map((connection) => {
    const { name, type, action, position } = connection;
    const word = NUMBERED_DEFAULT_NAME.exec(name)?.[1];
    const hasDefaultName = word !== undefined && word === connectionWord(type, action, t);
    return hasDefaultName
      ? { ...connection, name: defaultIoConnectionName(address, t, action, type, position) }
      : connection;
  });
  return { ...module, address, connections };
}

/** The module at its new address. Names that still have their default form follow it; typed names stay. */
export function syncDefaultNamesWithAddress(module: Module, address: Address, t: TFunction): Module {
  return module.type === "Damper" ? moveDamperModule(module, address, t) : moveIoModule(module, address, t);
}
