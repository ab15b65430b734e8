import type { BoolDataPoint } from "@/data-points";

const CELLS_PER_PARAM = 16;

/** The central unit's runs of bits, with one bit for each fire cell. */
const fireCellDataPoints = {
  fireCellCloseDampers: { baseParam: 0x28, vumoWritable: true },
  fireCellSetFire: { baseParam: 0xa2, vumoWritable: true },
  fireCellRunFunctionTest: { baseParam: 0xb0, vumoWritable: true },
  fireCellFireStatus: { baseParam: 0xa9, vumoWritable: false },
  fireCellFunctionTestStatus: { baseParam: 0xbe, vumoWritable: false },
  fireCellSumAlarm: { baseParam: 0xb7, vumoWritable: false },
};
export type FireCellKey = keyof typeof fireCellDataPoints;

export function isFireCellKey(key: string): key is FireCellKey {
  return Object.hasOwn(fireCellDataPoints, key);
}

export function getFireCellDataPoint(key: FireCellKey, fireCell = 1): BoolDataPoint {
  const { baseParam, vumoWritable } = fireCellDataPoints[key];
  const param = baseParam + Math.floor((fireCell - 1) / CELLS_PER_PARAM);
  const bit = (fireCell - 1) % CELLS_PER_PARAM;
  return { type: "bool", param: { type: "bit", param, bit }, vumoWritable, defaultValue: false };
}
