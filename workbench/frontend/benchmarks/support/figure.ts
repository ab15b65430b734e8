// A benchmark of the pages is a file benchmarks/<name>.bench.ts. It drives real windows with the rig of tests/support,
// measures, and calls `report`. The build turns each into the program bench/<name>_pages_bench for scripts/bench.

import { appendFileSync } from "node:fs";

const UNITS = {
  milliseconds: (value: number) => (value >= 1000 ? `${(value / 1000).toFixed(2)} s` : `${value.toFixed(1)} ms`),
  perSecond: (value: number) => `${value.toFixed(0)}/s`,
  bytes: (value: number) => `${(value / 1e6).toFixed(1)} MB`,
  percent: (value: number) => `${value.toFixed(2)} %`,
  count: String,
};

export type Figure = {
  name: string;
  /** Milliseconds unless given. */
  unit?: keyof typeof UNITS;
  measured: number;
  /** What it is held against, in the same unit: something measured in the same run, or a fixed budget. */
  referenceName?: string;
  reference: number;
  /** The goal for measured / reference: at least this for a rate, at most this for anything else. */
  goal?: number;
};

/** Adds a row to the table of scripts/bench. */
export function report(figure: Figure): void {
  const { name, unit = "milliseconds", measured, referenceName = "budget", reference, goal = 1 } = figure;
  const ratio = measured === reference ? 1 : measured / reference;
  const isRate = unit === "perSecond";
  const isMet = isRate ? ratio >= goal : ratio <= goal;
  const verdict = `${isRate ? "≥" : "≤"} ${goal}${isMet ? "" : " **missed**"}`;
  const cells = [name, UNITS[unit](measured), referenceName, UNITS[unit](reference), ratio.toFixed(2), verdict];
  const row = `| ${cells.join(" | ")} |`;
  if (process.env.VUMO_FIGURES) {
    appendFileSync(process.env.VUMO_FIGURES, `${row}\n`);
  } else {
    console.log(row);
  }
}

/** The median of some measurements, taken one after another. */
export async function median(runs: number, measure: () => Promise<number>): Promise<number> {
  const values: number[] = [];
  while (values.length < runs) {
    values.push(await measure());
  }
  return values.sort((a, b) => a - b)[Math.floor(runs / 2)] ?? Number.NaN;
}
