import { getParamsForDataPoint } from "@/data-points/locations";
import type { DataPoint, ModuleDefinition } from "@/data-points/schema";

export const PARAMS_PER_BLOCK = 16;
export const BITS_PER_PARAM = 16;
const PARAM_COUNT = 0x4000;

export type NamedDataPoint = { key: string; dataPoint: DataPoint };

/** An occupied parameter, with every data point that lies in it. */
export type ParamRow = { param: number; dataPoints: NamedDataPoint[] };

export type Block = {
  firstParam: number;
  rows: ParamRow[];
  /** The data points whose first parameter lies in the block. */
  starting: NamedDataPoint[];
};

function paramRows(definition: ModuleDefinition): ParamRow[] {
  const rows = new Map<number, ParamRow>();
  for (const [key, dataPoint] of Object.entries(definition.dataPoints)) {
    for (const param of getParamsForDataPoint(dataPoint)) {
      const row = rows.get(param) ?? { param, dataPoints: [] };
      row.dataPoints.push({ key, dataPoint });
      rows.set(param, row);
    }
  }
  return [...rows.values()].filter(({ param }) => param < PARAM_COUNT).sort((a, b) => a.param - b.param);
}

/** The blocks of the parameter space in which something lies, rising. */
export function occupiedBlocks(definition: ModuleDefinition): Block[] {
  const blocks = new Map<number, Block>();
  for (const row of paramRows(definition)) {
    const firstParam = row.param - (row.param % PARAMS_PER_BLOCK);
    const block = blocks.get(firstParam) ?? { firstParam, rows: [], starting: [] };
    block.rows.push(row);
    block.starting.push(...row.dataPoints.filter(({ dataPoint }) => dataPoint.param.param === row.param));
    blocks.set(firstParam, block);
  }
  return [...blocks.values()];
}

/** Columns of a map that has one for each bit, counted from 0. `end` is the first column after them. */
export type Columns = { start: number; end: number };

/** Within one parameter, whose most significant bit is the leftmost. */
export function columnsInParam({ param: location }: DataPoint): Columns {
  if (!("bit" in location)) {
    return { start: 0, end: BITS_PER_PARAM };
  }
  const end = BITS_PER_PARAM - location.bit;
  return { start: Math.max(0, end - ("bitLength" in location ? location.bitLength : 1)), end };
}

/** Within the block where the data point starts, cut off at that block's end. */
export function columnsInBlock(dataPoint: DataPoint): Columns {
  const { start, end } = columnsInParam(dataPoint);
  const first = dataPoint.param.param % PARAMS_PER_BLOCK;
  const last = Math.min(first + getParamsForDataPoint(dataPoint).length, PARAMS_PER_BLOCK) - 1;
  return { start: first * BITS_PER_PARAM + start, end: last * BITS_PER_PARAM + end };
}
