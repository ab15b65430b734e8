import type { CommunicationError } from "../types";
import {
  parseStringifiedResponse,
  plainRefusalIn,
  problemSchema,
  refusalIn,
  type UploadCfgProgress,
  uploadCfgProgressSchema,
} from "./replies";

/** The server refuses a script before it writes anything: with its reader's message, or for its size. */
export type CfgRefusal = { type: "cfgRefused"; message: string } | { type: "cfgTooLarge" };

export type UploadCfgResult = "completed" | CommunicationError | CfgRefusal;

const BAD_REQUEST = 400;
const PAYLOAD_TOO_LARGE = 413;

const EVENT_END = "\n\n";

function dataOf(event: string): string {
  return event
    .split("\n")
    .map((line) => /data\s*:\s?(.*)/s.exec(line)?.[1] ?? "")
    .join("");
}

/**
 * A refusal comes as one plain reply instead of events: a problem, or for the script itself a text. Anything else there
 * is a cut or foreign reply.
 */
function errorOfUnfinishedReply(
  rest: string,
  status: number,
  plainRefusal: string | undefined,
  onRefusal: (reason: string) => void,
): Exclude<UploadCfgResult, "completed"> {
  if (status === PAYLOAD_TOO_LARGE) {
    return { type: "cfgTooLarge" };
  }
  if (plainRefusal !== undefined) {
    onRefusal(plainRefusal);
    return "connectionRefused";
  }
  try {
    const reply: unknown = JSON.parse(rest);
    if (status === BAD_REQUEST && typeof reply === "string") {
      return { type: "cfgRefused", message: reply };
    }
    const refusal = refusalIn(reply);
    if (refusal !== undefined) {
      onRefusal(refusal);
      return "connectionRefused";
    }
    return problemSchema.parse(reply);
  } catch {
    console.error(`The cfg upload ended without completing (status ${status}): ${rest}`);
    return "vumoServerError";
  }
}

/**
 * Follows the events of an upload. Only the completed event counts as success, never the mere end of the reply.
 * `onRefusal` hears the server's reason where it refused the bus.
 */
export async function readUploadReply(
  response: Response,
  onProgress: (progress: UploadCfgProgress) => void,
  onRefusal: (reason: string) => void,
): Promise<UploadCfgResult> {
  if (!response.body) {
    console.error("Empty body received when uploading CFG");
    return "vumoServerError";
  }
  const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
  try {
    let rest = "";
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
      const events = (rest + chunk.value).split(EVENT_END);
      rest = events.pop() ?? "";
      for (const event of events) {
        if (/event:\s*completed/.test(event)) {
          return "completed";
        }
        const result = parseStringifiedResponse(dataOf(event), uploadCfgProgressSchema);
        if (result.type === "error") {
          return result.error;
        }
        onProgress(result.value);
      }
    }
    return errorOfUnfinishedReply(rest, response.status, plainRefusalIn(response, rest), onRefusal);
  } catch (error) {
    console.error(`Got exception while uploading cfg: ${error}`);
    return "vumoServerError";
  }
}
