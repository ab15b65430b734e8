import type { CSSProperties } from "react";
import type * as z from "zod";
import type { Log } from "../document/parseNode";
import { type Color, ColorSchema, type CommonSchema } from "../document/widgets";
import { inParentheses } from "../formContext";

type Common = z.infer<typeof CommonSchema>;

/** The members that give an element its look. A placeholder's colours can be anything. */
export type Styled = Omit<Common, "Color" | "Font.Color"> & { Type: string; Color?: unknown; "Font.Color"?: unknown };

const NAMED_COLORS: Record<Exclude<Color, number>, string> = {
  clWindow: "white",
  clWhite: "white",
  clBlack: "black",
  clBtnText: "black",
  clWindowText: "black",
  clBtnFace: "#f0f0f0",
  clInfoBk: "#ffffe1",
  cl3DLight: "#e3e3e3",
  cl3DDkShadow: "#696969",
  clOlive: "olive",
  clRed: "red",
  clSilver: "silver",
  clGreen: "green",
  clYellow: "yellow",
  clAqua: "aqua",
  clLime: "lime",
  clGray: "gray",
  clMaroon: "maroon",
};

const DEFAULT_BACKGROUNDS: Record<string, Color> = {
  TVSText: "clWindow",
  TVSEdit: "clWindow",
  TVSEdit32: "clWindow",
  TVUMOForm: "clBtnFace",
};

/** By lower-case name. A weight given here holds whatever the font's style says. */
const FONTS = new Map<string, Pick<CSSProperties, "fontFamily" | "fontWeight">>([
  ["lucida sans", { fontFamily: "Lucida Sans, Open Sans, sans-serif" }],
  ["arial black", { fontFamily: "Arial Black, Archivo Black, sans-serif", fontWeight: "normal" }],
  ["arial", { fontFamily: "Arial, Open Sans, sans-serif" }],
  ["arial unicode ms", { fontFamily: "Arial, Open Sans, sans-serif" }],
  ["system", { fontFamily: "Open Sans, sans-serif", fontWeight: 600 }],
  ["ms sans serif", { fontFamily: "Open Sans, sans-serif" }],
]);

const CURSORS: Partial<Record<NonNullable<Common["Cursor"]>, string>> = {
  crArrow: "default",
  crCross: "crosshair",
  crIBeam: "text",
  crSizeNESW: "nesw-resize",
  crSizeNS: "ns-resize",
  crSizeNWSE: "nwse-resize",
  crSizeWE: "ew-resize",
  crHourGlass: "wait",
  crNoDrop: "no-drop",
  crHSplit: "col-resize",
  crVSplit: "row-resize",
  crNo: "not-allowed",
  crAppStart: "progress",
  crHelp: "help",
};

export function toCssColor(color: Color): string {
  if (typeof color === "string") {
    return NAMED_COLORS[color];
  }
  const redGreenBlue = [color & 0xff, (color >> 8) & 0xff, color >> 16];
  return `#${redGreenBlue.map((byte) => byte.toString(16).padStart(2, "0")).join("")}`;
}

function uncheckedColor(value: unknown, log: Log): string | undefined {
  if (value === undefined) {
    return undefined;
  }
  const color = ColorSchema.safeParse(value);
  if (!color.success) {
    log(`${value} is an unsupported color`);
  }
  return toCssColor(color.data ?? "clBlack");
}

/** The log entry for a value that the form accepts but cannot draw. */
export function notImplemented(what: string, value: string, name: string | undefined): string {
  return `${what} '${value}' not impelemented ${inParentheses(name)}`;
}

function placement({ Align = "alNone", Left = 0, Top = 0, Width, Height }: Styled): CSSProperties {
  switch (Align) {
    case "alNone":
      return { left: Left, top: Top, width: Width, height: Height };
    case "alTop":
      return { left: 0, top: 0, width: "100%", height: Height };
    case "alBottom":
      return { left: 0, bottom: 0, width: "100%", height: Height };
    case "alLeft":
      return { left: 0, top: 0, width: Width, height: "100%" };
    case "alRight":
      return { right: 0, top: 0, width: Width, height: "100%" };
    case "alClient":
      return { left: 0, top: 0, width: "100%", height: "100%" };
  }
}

function fontStyle(flags: Styled["Font.Style"]): CSSProperties {
  if (!flags) {
    return {};
  }
  const lines = [flags.includes("fsUnderline") && "underline", flags.includes("fsStrikeOut") && "line-through"];
  return {
    fontWeight: flags.includes("fsBold") ? 700 : "normal",
    fontStyle: flags.includes("fsItalic") ? "italic" : "normal",
    textDecoration: lines.filter(Boolean).join(" ") || "none",
  };
}

function fontFamily({ "Font.Name": fontName, Name }: Styled, log: Log): CSSProperties {
  const font = fontName === undefined ? {} : FONTS.get(fontName.toLowerCase());
  if (!font) {
    log(`Unsupported Font.Name: '${fontName}' ${inParentheses(Name)}`);
  }
  return font ?? {};
}

function cursor({ Cursor = "crDefault", Name }: Styled, log: Log): string | undefined {
  if (Cursor !== "crDefault" && !CURSORS[Cursor]) {
    log(notImplemented("Cursor", Cursor, Name));
  }
  return CURSORS[Cursor];
}

/** Place, size, font, colours and cursor. What the widget leaves open is inherited from its parent. */
export function createDefaultStyle(widget: Styled, log: Log): CSSProperties {
  const fontHeight = widget["Font.Height"];
  return {
    ...placement(widget),
    ...fontStyle(widget["Font.Style"]),
    ...fontFamily(widget, log),
    fontSize: fontHeight === undefined ? undefined : -fontHeight,
    color: uncheckedColor(widget["Font.Color"], log),
    backgroundColor: uncheckedColor(widget.Color ?? DEFAULT_BACKGROUNDS[widget.Type], log),
    cursor: cursor(widget, log),
  };
}
