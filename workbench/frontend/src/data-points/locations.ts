import type { DataPoint } from "./schema";

const WHOLE_PARAM = 0xffff;

/** The numbers of the parameters that the data point occupies, rising. */
export function getParamsForDataPoint({ param: location }: DataPoint): number[] {
  const length = location.type === "multiParam" ? location.paramLength : 1;
  return Array.from({ length }, (_, index) => location.param + index);
}

/** The data point's bits in that parameter; 0 when it lies elsewhere. */
export function getDataPointParamMask(param: number, dataPoint: DataPoint): number {
  if (!getParamsForDataPoint(dataPoint).includes(param)) {
    return 0;
  }
  const location = dataPoint.param;
  switch (location.type) {
    case "fullParam":
    case "multiParam":
      return WHOLE_PARAM;
    case "bit":
      return 1 << location.bit;
    case "partialParam":
      return ((2 ** location.bitLength - 1) << location.bit) & WHOLE_PARAM;
  }
}
