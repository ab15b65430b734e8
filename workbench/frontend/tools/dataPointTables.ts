import type { Plugin } from "vite";
import * as z from "zod";
import { ModuleDefinitionSchema } from "../src/data-points/schema.ts";

const DOCUMENT_PATH = /\/data-points\/defs\/[^/]+\.json$/;

/** The table for a module definition document: what the schema keeps of it. Throws if the document breaks a rule. */
export function generateTable(document: string): string {
  const result = ModuleDefinitionSchema.safeParse(JSON.parse(document));
  if (!result.success) {
    throw new Error(`Invalid module definition\n${z.prettifyError(result.error)}`);
  }
  return JSON.stringify(result.data);
}

/** Compiles each imported module definition document into its table, so that a faulty one fails the build. */
export function dataPointTables(): Plugin {
  return {
    name: "data-point-tables",
    enforce: "pre",
    transform: {
      filter: { id: DOCUMENT_PATH },
      handler: (document) => ({ code: generateTable(document), map: null }),
    },
  };
}
