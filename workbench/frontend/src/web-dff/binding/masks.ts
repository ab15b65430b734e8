import { range } from "@/common/utils";

/** Of one parameter, or of two read as one number. */
export type Width = 16 | 32;

const MAX_DIGITS = 8;

export function parseMask(hexDigits: string): number {
  return Number.parseInt(hexDigits.slice(-MAX_DIGITS), 16);
}

/** The positions of the mask's set bits, lowest first. */
export function maskBits(mask: number, width: Width): number[] {
  return range(width).filter((bit) => (mask >>> bit) & 1);
}

/** The masked bits of `param`, packed at the low end. */
export function maskParam(param: number, mask: number, width: Width): number {
  return maskBits(mask, width).reduce((packed, bit, index) => packed | (((param >>> bit) & 1) << index), 0) >>> 0;
}

/** `param` with the low bits of `value`, which may be negative, spread over its masked bits. */
export function unmaskParam(value: number, param: number, mask: number, width: Width): number {
  return (
    maskBits(mask, width).reduce((word, bit, index) => word | (((value >>> index) & 1) << bit), param & ~mask) >>> 0
  );
}
