/** A number, or two with a hyphen, dash or minus sign between them. */
const ITEM = /(\d+)(?:\s*[-\u2010\u2013\u2014\u2212]\s*(\d+))?/g;
const SHORTEST_RANGE = 3;

/** The options that a text such as "1-3, 5" names. Whatever is not a number separates items. */
export function parseRanges(text: string, options: readonly number[]): number[] {
  const ranges = [...text.matchAll(ITEM)].map(([, first, last]) => ({
    first: Number(first),
    last: Math.max(Number(first), Number(last ?? first)),
  }));
  return options.filter((option) => ranges.some(({ first, last }) => first <= option && option <= last));
}

/** Sorted numbers as a text such as "1-3, 5, 7, 8". */
export function formatRanges(numbers: readonly number[]): string {
  const runs: number[][] = [];
  for (const number of numbers) {
    const run = runs.at(-1);
    if (run?.at(-1) === number - 1) {
      run.push(number);
    } else {
      runs.push([number]);
    }
  }
  return runs.map((run) => (run.length < SHORTEST_RANGE ? run.join(", ") : `${run[0]}-${run.at(-1)}`)).join(", ");
}

export function twoDigits(number: number): string {
  return String(number).padStart(2, "0");
}
