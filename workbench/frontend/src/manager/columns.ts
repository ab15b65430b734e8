import type { DataPoint } from "@/vumo/agentTypes";

export const SELECTABLE_COLUMNS = ["watchdog", "moduleId", "centralId", "plc", "serialNr", "fwVer"] as const;
export type SelectableColumn = (typeof SELECTABLE_COLUMNS)[number];
export type Column = "addr" | "product" | SelectableColumn;

export const DEFAULT_SELECTED_COLUMNS: readonly SelectableColumn[] = [];
export const MIN_COL_WIDTH = 50;

/** A module tells all these in one answer, so they cost nothing extra. */
const ALWAYS_READ: DataPoint[] = ["deviceType", "fwVer", "variant", "option", "serialNr"];

function inDisplayOrder(selected: readonly SelectableColumn[]): SelectableColumn[] {
  return SELECTABLE_COLUMNS.filter((column) => selected.includes(column));
}

export function visibleColumns(selected: readonly SelectableColumn[]): Column[] {
  return ["addr", "product", ...inDisplayOrder(selected)];
}

export function dataPointsFor(selected: readonly SelectableColumn[]): DataPoint[] {
  return [...new Set([...ALWAYS_READ, ...inDisplayOrder(selected)])];
}
