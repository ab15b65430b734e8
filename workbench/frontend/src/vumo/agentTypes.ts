import * as z from "zod";
import { problemSchema } from "./client/replies";
import { schemas } from "./schemas";
import type { CommunicationError } from "./types";

export const DATA_POINTS = [
  "deviceType",
  "fwVer",
  "variant",
  "option",
  "plcVer",
  "serialNr",
  "plc",
  "moduleId",
  "centralId",
  "watchdog",
] as const;
export type DataPoint = (typeof DATA_POINTS)[number];

export type AgentCommand = { type: "setActiveDataPoints"; activeDataPoints: readonly DataPoint[] };

export type AgentError = { time: Date; error: CommunicationError };
export type AgentValue<T> = { time: Date; value: T } | AgentError | "notSupported" | "unread";

const time = z.coerce.date();
const agentError = z.object({ time, error: problemSchema });

function agentValue<T>(value: z.ZodType<T>): z.ZodType<AgentValue<T>> {
  return z.union([z.object({ time, value }), agentError, z.enum(["notSupported", "unread"])]);
}

const moduleDatapointsSchema = z.object({
  deviceType: z.string(),
  fwVer: agentValue(z.string()),
  variant: agentValue(z.number()),
  option: agentValue(z.number()),
  plcVer: agentValue(z.string()),
  /** A text when it is too long for a number. */
  serialNr: agentValue(z.union([z.number(), z.string()])),
  plc: agentValue(z.string()),
  moduleId: agentValue(z.string()),
  centralId: agentValue(z.string()),
  watchdog: agentValue(z.number()),
});
export type ModuleDatapoints = z.infer<typeof moduleDatapointsSchema>;

const scanResultSchema = z.union([z.object({ dataPoints: moduleDatapointsSchema, time }), agentError]);
export type ScanResult = z.infer<typeof scanResultSchema>;

const clientViewSchema = z.object({ connectedAt: time, activeDataPoints: z.array(z.enum(DATA_POINTS)) });
export type ClientView = z.infer<typeof clientViewSchema>;

export const agentStateSchema = z.strictObject({
  modules: z.array(z.tuple([schemas.vumoAddrStr, scanResultSchema])),
  clients: z.record(z.string(), clientViewSchema),
  scanningAddress: schemas.vumoAddrStr.nullable().transform((addr) => addr ?? undefined),
  scanStartTime: time,
  finishedScanning: z.boolean(),
  finishedReadingDataPoints: z.boolean(),
  scanProgress: z.number(),
});
export type AgentState = z.infer<typeof agentStateSchema>;

export const initialReplySchema = z.object({ clientId: z.string() });
export type InitialReply = z.infer<typeof initialReplySchema>;
