import type { VumoAddr } from "@/vumo/types";
import { deviceOptions, type VumoDevice, vumoDevices } from "@/vumo/VumoDevices";
import { attribute, englishText, parseInteger } from "../xml";

export function findDevice(productName: string | null): VumoDevice | undefined {
  return deviceOptions.find((device) => vumoDevices[device].hazeEditorProductName === productName);
}

/** An omitted part is 0; one that is no integer is left unset. */
export function readAddress(element: Element): Partial<VumoAddr> {
  return {
    group: parseInteger(attribute(element, "GroupAddress") || "0"),
    station: parseInteger(attribute(element, "StationAddress") || "0"),
  };
}

/** Whether the name is one that a program gave, and so says nothing that the project does not know. */
function isGeneratedName(name: string, device: VumoDevice): boolean {
  const { dispName } = vumoDevices[device];
  const productNames = [device, dispName, dispName.replace(/^VU:/, "")];
  return /^DM \d+$/.test(name) || productNames.some((product) => product.toLowerCase() === name.toLowerCase());
}

/**
 * No view shows a module's name and saving drops it, so a name that the user gave goes into the description.
 * A description that only repeats `helpText` is dropped.
 */
export function readNameAndDescription(element: Element, device: VumoDevice, helpText = "") {
  const name = englishText(element, "Name");
  const stored = englishText(element, "Description");
  const description = stored === helpText ? "" : stored;
  return { name, description: isGeneratedName(name, device) ? description : `${name} | ${description}` };
}
