import * as z from "zod";
import { baudrates, korvenLanguages } from "./types";
import { parseVumoAddr } from "./utils";

/** Any two numbers; `schemas.vumoAddr` also tests their ranges. */
export const VumoAddrSchema = z.object({ group: z.number(), station: z.number() });

export const KorvenLanguageSchema = z.enum(korvenLanguages);

export const schemas = {
  vumoAddr: z.object({ group: z.int().min(0).max(63), station: z.int().min(1).max(63) }),
  vumoAddrStr: z.string().transform((text, context) => {
    const addr = parseVumoAddr(text);
    if (!addr) {
      context.addIssue("Invalid VUMO address");
      return z.NEVER;
    }
    return addr;
  }),
  baudrate: z.literal(baudrates, "Invalid baudrate"),
};
