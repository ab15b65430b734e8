import * as z from "zod";
import type { CommunicationError, CommunicationResult } from "../types";
import { isCommunicationError } from "../utils";

const ERROR_BY_PROBLEM_TYPE = {
  "/errors/silent": "silent",
  "/errors/double-addressing": "doubleAddressing",
  "/errors/bus-shorted": "busShorted",
  "/errors/vumo-net-error": "vumoNetError",
  "/errors/invalid-reply": "invalidReply",
  "/errors/invalid-value": "invalidValue",
  "/errors/failed-sending": "failedSending",
  "/errors/network-error": "networkError",
  "/errors/central-unreachable": "centralUnreachable",
  "/errors/unknown-central-vumo-addr": "unknownCentralVumoAddr",
} as const satisfies Record<string, CommunicationError>;
type ProblemType = keyof typeof ERROR_BY_PROBLEM_TYPE;

export const errorResponseSchema = z.object({
  type: z.enum(Object.keys(ERROR_BY_PROBLEM_TYPE) as ProblemType[]),
  title: z.string(),
  detail: z.string(),
});
export type ErrorResponse = z.infer<typeof errorResponseSchema>;

/** A problem object, read as its error kind. */
export const problemSchema = errorResponseSchema.transform(
  ({ type }): CommunicationError => ERROR_BY_PROBLEM_TYPE[type],
);

function dataSchema<T>(data: z.ZodType<T>): z.ZodType<T> {
  return z.object({ data }).transform((reply) => reply.data);
}

export const typeEnquirySchema = dataSchema(z.string());
export const paramSchema = dataSchema(z.int().min(0).max(0xffff));
export const paramBitSchema = dataSchema(z.boolean());
export const paramRangeSchema = dataSchema(z.array(z.int()));
export const paramStringSchema = dataSchema(z.string());
export const serialPortsSchema = z.array(z.string());

export const uploadCfgProgressSchema = z
  .object({ progress: z.number().min(0).max(1), write_successful: z.boolean() })
  .transform((event) => ({ progress: event.progress, writeSuccessful: event.write_successful }));
export type UploadCfgProgress = z.infer<typeof uploadCfgProgressSchema>;

/**
 * Reads a reply as the expected shape or else as a problem, and throws if it is neither. A reply came after its
 * request went, so it is never "disconnected", which says that the client sent nothing: a reply of nothing is the
 * server's failure, and a write that it answered so may have reached the unit.
 */
export function parseResponse<T>(value: unknown, schema: z.ZodType<T>): CommunicationResult<T> {
  if (value === undefined || value === null) {
    return { type: "error", error: "vumoServerError" };
  }
  if (isCommunicationError(value) && value !== "disconnected") {
    return { type: "error", error: value };
  }
  const expected = schema.safeParse(value);
  if (expected.success) {
    return { type: "ok", value: expected.data };
  }
  const problem = problemSchema.safeParse(value);
  if (problem.success) {
    return { type: "error", error: problem.data };
  }
  throw new Error(`Unexpected reply: ${z.prettifyError(expected.error)}`);
}

/**
 * The server's reason where it refused the bus that a request named: a text alone, in place of a problem. A text that
 * is an error kind is read as that kind.
 */
export function refusalIn(value: unknown): string | undefined {
  return typeof value === "string" && !isCommunicationError(value) ? value : undefined;
}

const NOT_FOUND = 404;

/**
 * The server's reason where it could not read a segment of the path, which it says in plain text. The client names
 * every segment but the bus in a form that the server reads, so it is the bus that the server refused: a central
 * unit's route is refused so where its network address is of the wrong form. An empty one is a route that is not there.
 */
export function plainRefusalIn(response: Response, text: string): string | undefined {
  const isPlainText = response.headers.get("Content-Type")?.startsWith("text/plain") ?? false;
  return response.status === NOT_FOUND && isPlainText && text !== "" ? text : undefined;
}

export function parseStringifiedResponse<T>(text: string | undefined, schema: z.ZodType<T>): CommunicationResult<T> {
  return parseResponse(text === undefined ? undefined : JSON.parse(text), schema);
}

/** For the poll loops, which must outlive a reply that they cannot read. */
export async function orServerError<T>(
  read: Promise<CommunicationResult<T>>,
  log: (message: string) => void = console.error,
): Promise<CommunicationResult<T>> {
  try {
    return await read;
  } catch (error) {
    log(`Failed to poll. Error: ${error}`);
    return { type: "error", error: "vumoServerError" };
  }
}
