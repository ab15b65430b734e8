import { range } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import {
  BITS_PER_PARAMETER,
  type BitLocation,
  type ConnectionAction,
  comListIoTypeToAction,
  type Direction,
  getActionDirection,
} from "../../model";
import type { ComlistStructure, DamperAlarmPointRecord, IoLinkRecord } from "../decode/config";

/** One bit of an I/O link record. */
export type Link = BitLocation & { direction: Direction; action: ConnectionAction; name: string; fireCell: number };

/** What the com list says about one address, in the order of the image. */
export type ModuleRecords = { address: VumoAddr; damperRecords: DamperAlarmPointRecord[]; links: Link[] };

/** What the records of one module could not be made to agree on. Each is the name of a `parse_error` text. */
export type ModuleError =
  | "module_missing_in_com_list"
  | "inconsistent_alarm"
  | "inconsistent_alarm_name"
  | "inconsistent_damper"
  | "inconsistent_damper_name"
  | "unknown_io_parameter"
  | "conflicting_io_actions"
  | "conflicting_io_name";

export function isIoLinkRecord(record: ComlistStructure): record is IoLinkRecord {
  return record.type in comListIoTypeToAction;
}

/** The editor packs the fire inputs of one parameter into one record. */
function splitIntoBits({ type, parameter, bitmask, id, fireCell }: IoLinkRecord): Link[] {
  const action = comListIoTypeToAction[type];
  return range(BITS_PER_PARAMETER)
    .filter((bit) => bitmask & (1 << bit))
    .map((bit) => ({ direction: getActionDirection(action), action, parameter, bit, name: id, fireCell }));
}

/** By address text, in the order of each address's first record. */
export function groupByModule(records: readonly ComlistStructure[]): Map<string, ModuleRecords> {
  const modules = new Map<string, ModuleRecords>();
  const moduleAt = (address: VumoAddr) => {
    const key = vumoAddrToString(address);
    const module = modules.get(key) ?? { address, damperRecords: [], links: [] };
    modules.set(key, module);
    return module;
  };
  for (const record of records) {
    if (record.type === "damper_alarm_point") {
      moduleAt(record.vumoAddr).damperRecords.push(record);
    } else if (isIoLinkRecord(record) && record.bitmask !== 0) {
      moduleAt(record.vumoAddr).links.push(...splitIntoBits(record));
    }
  }
  return modules;
}
