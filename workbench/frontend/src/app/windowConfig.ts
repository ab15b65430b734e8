import type * as shell from "@/shell";
import type { Baudrate, BusConnectionProps, UnitConnectionProps } from "@/vumo/types";

const DEFAULT_PORT_SUFFIX = /:1024$/;

/** A file's whole content, which for a project includes the central unit's PIN. */
const PAYLOADS = ["qxp", "cfgText", "dffJson"];

type ShellBus<Type> = Extract<shell.VumoConnectionProps, { type: Type }>;

function toNetBus({ socketAddr }: ShellBus<"net">) {
  return { type: "net", socketAddr: socketAddr.replace(DEFAULT_PORT_SUFFIX, "") } as const;
}

/** A baud rate that the pages do not offer passes through: the server knows more. */
function toSerialBus({ serialPort, baudrate }: ShellBus<"serial">) {
  return { type: "serial", serialPort, baudrate: (baudrate ?? undefined) as Baudrate | undefined } as const;
}

export function toBusConnection(bus: shell.VumoConnectionProps): BusConnectionProps {
  return bus.type === "net" ? toNetBus(bus) : toSerialBus(bus);
}

export function toUnitConnection(unit: shell.UnitConnectionProps): UnitConnectionProps {
  if (unit.type === "serial") {
    return { ...toSerialBus(unit), vumoUnit: unit.vumoUnit };
  }
  return { ...toNetBus(unit), vumoUnit: unit.vumoUnit === "central" ? "central" : unit.vumoUnit.module };
}

/** The configuration as it may be logged: without the token, and with payloads by their lengths. */
export function loggableConfig({ authToken: _, ...config }: shell.WindowConfig): Record<string, unknown> {
  const entries = Object.entries(config).map(([name, value]) => {
    if (!PAYLOADS.includes(name) || value === null) {
      return [name, value];
    }
    return [name, `<${(typeof value === "string" ? value : JSON.stringify(value)).length} characters>`];
  });
  return Object.fromEntries(entries);
}
