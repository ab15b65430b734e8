import { toHex } from "@/common/utils";
import { CHECKSUM_PARAM, type ParameterList, WATCHDOG_PARAM } from "../image/layout";

const VALUES_PER_LINE = 16;
const VALUES_PER_PAGE = 256;
/** Makes the central unit hand the watchdog time on to its modules. It clears the bit when it is done. */
const APPLY_WATCHDOG = 0x8000;
const TRIGGER_HEADING = "# Trigger Korven watchdog setting";
const TRIGGER_WORD = new RegExp(`${TRIGGER_HEADING}\\s+${toHex(WATCHDOG_PARAM, "P")}\\s+([0-9A-F]{4})\\s*$`);

function plainText(parameters: ParameterList): string {
  let text = "";
  let next: number | undefined;
  let column = 0;
  for (const [param, value] of parameters.entries()) {
    if (value === undefined) {
      continue;
    }
    if (param !== next) {
      text += `${next === undefined ? "" : "\n\n"}${toHex(param, "P")}\n`;
      column = 0;
    } else if (param % VALUES_PER_PAGE === 0) {
      text += "\n\n";
      column = 0;
    } else {
      text += column % VALUES_PER_LINE === 0 ? "\n" : " ";
    }
    text += toHex(value, "");
    column++;
    next = param + 1;
  }
  return `${text}\n`;
}

/**
 * The order of the writes is the protocol: the unit's tasks are stopped and its checksum is void until the whole
 * image is in place, so that an interrupted upload leaves nothing half-written running.
 */
function uploadText(image: ParameterList): string {
  const isChecksum = (param: number) => param === CHECKSUM_PARAM || param === CHECKSUM_PARAM + 1;
  const body = plainText(image.map((value, param) => (isChecksum(param) ? undefined : value)));
  const checksum = plainText(image.map((value, param) => (isChecksum(param) ? value : undefined)));
  return `
        #@raw
        # Disable reboot and reordering of writes

        # Disable user logic and smoke task
        P0040
        0000 0000

        # Set checksum to 0000 0000 during upload
        P0106
        0000 0000
        ${body}${checksum}
        # Re-enable user logic and smoke task
        P0040
        0001 0001

        ${TRIGGER_HEADING}
        ${toHex(WATCHDOG_PARAM, "P")}
        ${toHex((image[WATCHDOG_PARAM] ?? 0) | APPLY_WATCHDOG, "")}
        `;
}

/**
 * The watchdog word that an upload's last write sets, with its trigger bit; nothing for a script that is no upload. Its
 * read-back cannot judge that write, since the unit may have cleared the bit by then.
 */
export function watchdogTriggerOf(cfgText: string): number | undefined {
  const word = TRIGGER_WORD.exec(cfgText)?.[1];
  return word === undefined ? undefined : Number.parseInt(word, 16);
}

/** Whether the unit holds what the trigger wrote, before or after it has cleared the trigger bit. */
export function holdsWatchdogTrigger(trigger: number, held: number): boolean {
  return (held | APPLY_WATCHDOG) === trigger;
}

/** The parameter script for the list; in the mode "smokeConfig", the script that uploads it as a configuration. */
export function createCfg(parameters: ParameterList, mode?: "smokeConfig"): string {
  return mode === "smokeConfig" ? uploadText(parameters) : plainText(parameters);
}
