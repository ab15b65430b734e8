import type { Color, Widget } from "../document/widgets";
import { maskBits, maskParam, parseMask, unmaskParam, type Width } from "./masks";

export type EditWidget = Widget<"TVSEdit" | "TVSEdit32">;

/** What may stand in a field while it is being typed. */
const PATTERNS: Record<EditWidget["NumericType"], RegExp> = {
  ntHexadecimal: /^[0-9A-F]*$/,
  ntUnsigned: /^\d*$/,
  ntSigned: /^-?\d*$/,
  ntDecimal: /^\d*(\.\d*)?$/,
  ntSignedDecimal: /^-?\d*(\.\d*)?$/,
};

/** The most that `toFixed` takes. */
const MAX_DECIMALS = 100;
/** Enough for 32 bits times a scale, and short of the noise of that multiplication. */
const SIGNIFICANT_DIGITS = 15;

/** How one edit turns its parameter into a text, and a typed text back into the parameter. */
export class NumberFormat {
  private readonly width: Width;
  private readonly mask: number;
  private readonly bitCount: number;
  private readonly isHex: boolean;
  /** Only a mask of all bits has a sign bit. */
  private readonly hasSign: boolean;
  private readonly scale: number;
  private readonly offset: number;

  constructor(private readonly widget: EditWidget) {
    this.width = widget.Type === "TVSEdit32" ? 32 : 16;
    this.mask = parseMask(widget.ParamMaskStr);
    this.bitCount = maskBits(this.mask, this.width).length;
    this.isHex = widget.NumericType === "ntHexadecimal";
    this.hasSign = widget.NumericType.startsWith("ntSigned") && this.bitCount === this.width;
    this.scale = this.isHex ? 1 : widget.Scale;
    this.offset = this.isHex ? 0 : (widget.Offset ?? 0);
  }

  text(param: number): string {
    const value = this.value(param);
    if (this.isHex) {
      return value
        .toString(16)
        .toUpperCase()
        .padStart(Math.ceil(this.bitCount / 4), "0");
    }
    return value.toFixed(Math.min(Math.max(this.widget.Decimals ?? 0, 0), MAX_DECIMALS));
  }

  /** The background of a value outside the edit's range. */
  rangeColor(param: number): Color | undefined {
    const { MinVal = 0, MaxVal = 0, MinColor = "clWindow", MaxColor = "clWindow" } = this.widget;
    const value = this.value(param);
    if (MinVal === MaxVal || (value >= MinVal && value <= MaxVal)) {
      return undefined;
    }
    return value < MinVal ? MinColor : MaxColor;
  }

  /** Whether a write keeps bits of the parameter that the mask leaves out. */
  get keepsOtherBits(): boolean {
    return this.bitCount < this.width;
  }

  /** The typed text as the field keeps it; nothing when the field refuses the change. */
  accept(typed: string): string | undefined {
    const text = typed.replaceAll(",", ".").toUpperCase();
    return PATTERNS[this.widget.NumericType].test(text) ? text : undefined;
  }

  /** Why the text cannot be written, if it cannot. */
  check(text: string): string | undefined {
    const value = this.parse(text);
    if (Number.isNaN(value)) {
      return "Value must be a number";
    }
    const lowest = this.hasSign ? -(2 ** (this.width - 1)) : 0;
    // A negative scale turns the ends round.
    const ends = [this.scaled(lowest), this.scaled(lowest + 2 ** this.bitCount - 1)];
    if (value < Math.min(...ends)) {
      return `Value must be greater than ${Math.min(...ends)}`;
    }
    return value > Math.max(...ends) ? `Value must be less than ${Math.max(...ends)}` : undefined;
  }

  /** `param` with the text's number in its masked bits; nothing when the scale gives no such number. */
  encode(text: string, param: number): number | undefined {
    const raw = Math.round((this.parse(text) - this.offset) / this.scale);
    return Number.isFinite(raw) ? unmaskParam(raw, param, this.mask, this.width) : undefined;
  }

  private value(param: number): number {
    const masked = maskParam(param, this.mask, this.width);
    const isNegative = this.hasSign && masked >= 2 ** (this.width - 1);
    return this.scaled(isNegative ? masked - 2 ** this.width : masked);
  }

  private scaled(raw: number): number {
    return Number((raw * this.scale + this.offset).toPrecision(SIGNIFICANT_DIGITS));
  }

  private parse(text: string): number {
    return this.isHex ? Number.parseInt(text, 16) : Number.parseFloat(text);
  }
}
