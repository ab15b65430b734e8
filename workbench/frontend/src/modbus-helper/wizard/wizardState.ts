// The wizard's state lives in the query of the page's address, so that a result can be reached again by it.

import * as z from "zod";
import { availableDevices, centralUnits } from "../addresses/categories";

const centralUnit = z.enum(centralUnits);
const device = z.enum(availableDevices);

const StateSchema = z.discriminatedUnion("page", [
  z.object({ page: z.literal("centralUnit"), centralUnit: centralUnit.optional() }),
  z.object({ page: z.literal("device"), centralUnit, device: device.optional() }),
  z.object({ page: z.literal("result"), centralUnit, device }),
]);
export type WizardState = z.infer<typeof StateSchema>;

export const FIRST_PAGE: WizardState = { page: "centralUnit" };

export function parseSearchParams(query: URLSearchParams): WizardState {
  const state = StateSchema.safeParse(Object.fromEntries(query));
  if (!state.success && query.has("page")) {
    console.error(`Parse failure: ${z.prettifyError(state.error)}`);
  }
  return state.data ?? FIRST_PAGE;
}

export function toSearchParams(state: WizardState): URLSearchParams {
  return new URLSearchParams(Object.entries(state).filter(([, value]) => value !== undefined));
}
