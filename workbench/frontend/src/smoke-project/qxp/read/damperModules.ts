import { randomId } from "@/common/utils";
import { isCompleteVumoAddr, vumoAddrToString } from "@/vumo/utils";
import { type Addon, type DamperModule, isDamperDevice, isStorableFireCell } from "../../model";
import { attribute, englishText, findComponents } from "../xml";
import type { FireCellElement } from "./fireCells";
import { findDevice, readAddress, readNameAndDescription } from "./moduleFields";
import type { Report } from "./report";

function readAddon(element: Element | undefined): Addon {
  const enabled = attribute(element, "Enabled") !== "No";
  return { id: randomId(), name: enabled ? englishText(element, "Name") : "", enabled };
}

function readAlarm(element: Element): Addon {
  return readAddon(findComponents(element, "SmokeDetector")[0]);
}

/** An I/O module may lie in a fire cell too, but is read with the other I/O modules. */
function isDamperModuleElement(element: Element): boolean {
  return (
    element.tagName === "Component" &&
    attribute(element, "Type") !== "IOModule" &&
    attribute(element, "ProductName") !== "" &&
    isCompleteVumoAddr(readAddress(element))
  );
}

function readModule(element: Element, id: string, report: Report): DamperModule {
  const productName = attribute(element, "ProductName");
  const deviceType = findDevice(productName);
  if (!deviceType || !isDamperDevice(deviceType)) {
    throw report.failure("product_unknown", { productName });
  }
  return {
    type: "Damper",
    id,
    address: readAddress(element),
    deviceType,
    ...readNameAndDescription(element, deviceType),
    dampers: findComponents(element, "Damper").map(readAddon),
    alarm: readAlarm(element),
    associatedFirecells: [],
  };
}

/** A file repeats a module under each of its fire cells; the first occurrence of an address describes it. */
export function readDamperModules(fireCells: FireCellElement[], report: Report): DamperModule[] {
  const modules = new Map<string, DamperModule>();
  const usedIds = new Set([""]);
  const inconsistent = new Set<DamperModule>();

  // Edits find their module by its id, so no two modules may share one.
  const claimId = (stored: string) => {
    const id = usedIds.has(stored) ? randomId() : stored;
    usedIds.add(id);
    return id;
  };

  for (const { cell, element: cellElement } of fireCells) {
    for (const element of [...cellElement.children].filter(isDamperModuleElement)) {
      const vumoAddr = vumoAddrToString(readAddress(element));
      const module = modules.get(vumoAddr) ?? readModule(element, claimId(attribute(element, "ID")), report);
      modules.set(vumoAddr, module);
      // A cell that the central unit cannot number is left out of the project; its modules are kept.
      if (isStorableFireCell(cell.id) && !module.associatedFirecells.includes(cell.id)) {
        module.associatedFirecells.push(cell.id);
      }
      if (readAlarm(element).enabled !== module.alarm.enabled && !inconsistent.has(module)) {
        inconsistent.add(module);
        module.alarm.enabled = true;
        report.note("inconsistent_alarm", { vumoAddr });
      }
    }
  }
  return [...modules.values()];
}
