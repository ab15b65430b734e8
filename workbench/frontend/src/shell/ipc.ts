import { z } from "zod";
import { query } from "./bridge";

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };

/** Whatever crosses the bridge is JSON already; a device form is checked by the page that draws it. */
const JsonValue = z.custom<JsonValue>((value) => value !== undefined);

export const VumoAddr = z.object({ group: z.number().int(), station: z.number().int() });
export type VumoAddr = z.infer<typeof VumoAddr>;

export const VumoUnit = z.union([z.literal("central"), z.object({ module: VumoAddr })]);
export type VumoUnit = z.infer<typeof VumoUnit>;

const SerialBus = z.object({ type: z.literal("serial"), serialPort: z.string(), baudrate: z.number().nullable() });
const NetBus = z.object({ type: z.literal("net"), socketAddr: z.string() });

/** How to reach a bus, as given on the command line: no default port or baud rate has been filled in. */
export const VumoConnectionProps = z.discriminatedUnion("type", [SerialBus, NetBus]);
export type VumoConnectionProps = z.infer<typeof VumoConnectionProps>;

/** How to reach one unit. A serial bus has modules only. */
export const UnitConnectionProps = z.discriminatedUnion("type", [
  SerialBus.extend({ vumoUnit: VumoAddr }),
  NetBus.extend({ vumoUnit: VumoUnit }),
]);
export type UnitConnectionProps = z.infer<typeof UnitConnectionProps>;

export const WindowMode = z.discriminatedUnion("mode", [
  z.object({ mode: z.literal("dev") }),
  z.object({ mode: z.literal("dff"), dffJson: JsonValue, connection: UnitConnectionProps }),
  z.object({ mode: z.literal("configurable-dff"), dffJson: JsonValue }),
  z.object({ mode: z.literal("cfg"), cfgText: z.string(), connection: UnitConnectionProps }),
  z.object({ mode: z.literal("configurable-cfg"), cfgText: z.string() }),
  z.object({
    mode: z.literal("smoke-configurator"),
    qxp: z.string().nullable(),
    vumoCon: VumoConnectionProps.nullable(),
    extract: z.boolean(),
  }),
  z.object({ mode: z.literal("modbus-helper") }),
  z.object({ mode: z.literal("log"), connection: UnitConnectionProps }),
]);
export type WindowMode = z.infer<typeof WindowMode>;

/** What a window is for. Never log it whole: it holds the token, and a project holds the central unit's PIN. */
export const WindowConfig = WindowMode.and(
  z.object({ serverAddress: z.string(), authToken: z.string(), allowUnreleased: z.boolean() }),
);
export type WindowConfig = z.infer<typeof WindowConfig>;

/** `added` where the server writes it of its own accord, rather than for a value of the script. */
export const CfgWrite = z.object({ param: z.number().int(), memory: z.enum(["ram", "eeprom"]), added: z.boolean() });
export type CfgWrite = z.infer<typeof CfgWrite>;

/** The workbench's own procedures. A refused call rejects. */
export const ipc = {
  get_startup_config: (): Promise<WindowConfig> => query("get_startup_config", WindowConfig),
  /** Reads a device form file as its JSON document. */
  get_dff_json: (file: string): Promise<JsonValue> => query("get_dff_json", JsonValue, { file }),
  /** The writes of a cfg script in the order of its upload; refused with the reader's message. */
  get_cfg_writes: (cfg: string): Promise<CfgWrite[]> => query("get_cfg_writes", z.array(CfgWrite), { cfg }),
  /** Shows the log folder in the file manager; false when that failed. */
  open_log_dir: (): Promise<boolean> => query("open_log_dir", z.boolean()),
};
