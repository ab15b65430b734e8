import * as z from "zod";
import { IPV4_WITH_PORT_REGEX } from "@/common/utils";
import { schemas } from "../schemas";
import { type BusConnectionProps, DEFAULT_BAUDRATE, type UnitConnectionProps } from "../types";
import { isCompleteVumoAddr, isValidBaudrate } from "../utils";
import type { ConnectionLevel } from "./contexts";

const STORAGE_KEY = "PrevConnectionFormProps";

type Connection = BusConnectionProps | UnitConnectionProps;

const storedFormSchema = z.object({
  connectionType: z.enum(["net", "serial"]),
  socketAddr: z.string(),
  serialPort: z.string().optional(),
  baudrate: schemas.baudrate,
  unitType: z.enum(["module", "central"]),
  vumoAddr: schemas.vumoAddr.partial(),
});
type StoredForm = z.infer<typeof storedFormSchema>;

/** The fields of the connection dialog. */
export type ConnectionForm = Omit<StoredForm, "unitType"> & { unitType?: StoredForm["unitType"] };

const EMPTY_FORM: ConnectionForm = { connectionType: "net", socketAddr: "", baudrate: DEFAULT_BAUDRATE, vumoAddr: {} };

/** The form as it was last used, in this window or another. */
export function loadForm(): ConnectionForm {
  try {
    return storedFormSchema.parse(JSON.parse(localStorage.getItem(STORAGE_KEY) ?? ""));
  } catch {
    return EMPTY_FORM;
  }
}

/** The form that shows a connection. The fields of the other kind of bus are those of `base`. */
export function formOf(connection: Connection, base = EMPTY_FORM): StoredForm {
  const unit = "vumoUnit" in connection ? connection.vumoUnit : {};
  const form: StoredForm = {
    ...base,
    connectionType: connection.type,
    unitType: unit === "central" ? "central" : "module",
    vumoAddr: unit === "central" ? {} : unit,
  };
  if (connection.type === "net") {
    return { ...form, socketAddr: connection.socketAddr };
  }
  return { ...form, serialPort: connection.serialPort, baudrate: connection.baudrate ?? DEFAULT_BAUDRATE };
}

export function storeForm(connection: Connection): void {
  const previous = loadForm();
  const form = formOf(connection, previous);
  // The command line allows a baud rate that the form does not offer; storing it would lose the whole form.
  const baudrate = isValidBaudrate(form.baudrate) ? form.baudrate : previous.baudrate;
  localStorage.setItem(STORAGE_KEY, JSON.stringify({ ...form, baudrate }));
}

function busOf(form: ConnectionForm, serialPorts: readonly string[]): BusConnectionProps | undefined {
  const { socketAddr, serialPort, baudrate } = form;
  if (form.connectionType === "net") {
    return IPV4_WITH_PORT_REGEX.test(socketAddr) ? { type: "net", socketAddr } : undefined;
  }
  return serialPort && serialPorts.includes(serialPort) ? { type: "serial", serialPort, baudrate } : undefined;
}

export function asksForAddress(form: ConnectionForm): boolean {
  return form.connectionType === "serial" || form.unitType === "module";
}

/** The connection that a form describes, or nothing while it is incomplete. */
export function connectionOf(
  form: ConnectionForm,
  level: ConnectionLevel,
  serialPorts: readonly string[],
): Connection | undefined {
  const bus = busOf(form, serialPorts);
  if (!bus || level === "bus") {
    return bus;
  }
  if (bus.type === "net" && form.unitType === "central") {
    return { ...bus, vumoUnit: "central" };
  }
  return asksForAddress(form) && isCompleteVumoAddr(form.vumoAddr) ? { ...bus, vumoUnit: form.vumoAddr } : undefined;
}
