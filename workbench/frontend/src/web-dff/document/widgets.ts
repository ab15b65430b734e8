import * as z from "zod";

export const colorNames = [
  "clBlack",
  "clBtnFace",
  "clOlive",
  "clRed",
  "clWhite",
  "clSilver",
  "clWindow",
  "clGreen",
  "clYellow",
  "clInfoBk",
  "clBtnText",
  "clAqua",
  "cl3DLight",
  "clLime",
  "clGray",
  "clWindowText",
  "clMaroon",
  "cl3DDkShadow",
] as const;

export const cursorNames = [
  "crDefault",
  "crArrow",
  "crCross",
  "crIBeam",
  "crSizeNESW",
  "crSizeNS",
  "crSizeNWSE",
  "crSizeWE",
  "crUpArrow",
  "crHourGlass",
  "crDrag",
  "crNoDrop",
  "crHSplit",
  "crVSplit",
  "crMultiDrag",
  "crSQLWait",
  "crNo",
  "crAppStart",
  "crHelp",
] as const;

/** A name, or a number with red in the low byte. */
export const ColorSchema = z.union([z.enum(colorNames), z.int().min(0).max(0xffffff)]);
export type Color = z.infer<typeof ColorSchema>;

const number = z.number();
const text = z.string();
const positive = z.int().positive();
const alignment = z.enum(["taCenter", "taLeftJustify", "taRightJustify"]);
const bevel = z.enum(["bvNone", "bvLowered", "bvRaised"]);
const CommType = z.enum(["ctRead", "ctReadWrite", "ctWrite"]);
const MemoryType = z.enum(["mtRam", "mtEEprom"]);
const ParamMaskStr = z.string().regex(/^[0-9a-f]+$/i, "Expected hexadecimal digits");

const sized = { Width: number, Height: number, Left: number, Top: number };
const font = { ParentFont: z.literal(false) };
const fontMembers = {
  "Font.Color": ColorSchema,
  "Font.Height": number,
  "Font.Name": text,
  "Font.Style": z.array(z.enum(["fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"])),
};

/** What every kind accepts. */
export const CommonSchema = z
  .object({
    Name: text,
    Color: ColorSchema,
    Hint: text,
    Cursor: z.enum(cursorNames),
    ShowHint: z.boolean(),
    Align: z.enum(["alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"]),
    ...sized,
    ...fontMembers,
  })
  .partial();

function kind<const Type extends string, Required extends z.ZodRawShape, Optional extends z.ZodRawShape>(
  type: Type,
  required: Required,
  optional: Optional,
) {
  return CommonSchema.extend(z.object(optional).partial().shape)
    .extend(required)
    .extend({ Type: z.literal(type) });
}

function editKind<const Type extends string>(type: Type) {
  const NumericType = z.enum(["ntDecimal", "ntSignedDecimal", "ntUnsigned", "ntSigned", "ntHexadecimal"]);
  return kind(
    type,
    { ...sized, NumericType, ParamMaskStr, Scale: number },
    {
      ...font,
      CommType,
      MemoryType,
      ParameterNr: number,
      Decimals: number,
      Offset: number,
      MinVal: number,
      MaxVal: number,
      MinColor: ColorSchema,
      MaxColor: ColorSchema,
      SilentColor: ColorSchema,
    },
  );
}

const TTabPage = kind("TTabPage", { Caption: text }, {});

/** One object of a form's document, without its children; only a notebook makes demands on those. */
export const WidgetSchema = z.discriminatedUnion("Type", [
  kind("TVUMOForm", fontMembers, { ClientHeight: number, ClientWidth: number }),
  kind("TVSVersion", { SilentString: text }, { SilentColor: ColorSchema, NotSilentColor: ColorSchema }),
  kind("TLabel", { ...sized, Caption: text }, { ...font, Alignment: alignment }),
  kind("TImage", { ...sized, "Picture.Data": text }, {}),
  kind("TContainer", sized, {}),
  TTabPage,
  kind(
    "TTabbedNotebook",
    {
      ...sized,
      "TabFont.Color": ColorSchema,
      "TabFont.Height": number,
      "TabFont.Name": text,
      Children: z.array(TTabPage),
    },
    font,
  ),
  kind("TGroupBox", sized, { ...font, Caption: text }),
  kind(
    "TVSCheckbox",
    { ...sized, ParamMaskStr },
    {
      ...font,
      Caption: text,
      ActiveCaption: text,
      PassiveCaption: text,
      ActiveColor: ColorSchema,
      PassiveColor: ColorSchema,
      SilentColor: ColorSchema,
      CommType,
      MemoryType,
      ParameterNr: number,
      StationAddress: number,
      Alignment: alignment.exclude(["taCenter"]),
    },
  ),
  editKind("TVSEdit"),
  editKind("TVSEdit32"),
  kind(
    "TVSText",
    { ...sized, TextType: z.literal("mtMemText") },
    { ...font, Caption: text, CommType, ParameterNr: number, SilentColor: ColorSchema },
  ),
  kind(
    "TVSRadioGroup",
    {
      ...sized,
      Name: text,
      ParamMaskStr,
      "Items.Strings": z.array(text),
      "Values.Strings": z.array(z.string().regex(/^\s*-?\d+\s*$/, "Expected a decimal number")),
    },
    { ...font, MemoryType, ParameterNr: number, SilentColor: ColorSchema, Columns: number, Caption: text },
  ),
  kind("TShape", sized, {
    "Brush.Style": z.enum([
      "bsSolid",
      "bsClear",
      "bsHorizontal",
      "bsVertical",
      "bsFDiagonal",
      "bsBDiagonal",
      "bsCross",
      "bsDiagCross",
    ]),
    "Brush.Color": ColorSchema,
    "Pen.Color": ColorSchema,
    "Pen.Style": z.enum(["psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"]),
    "Pen.Width": positive,
    "Pen.Mode": z.enum(["pmCopy", "pmNop", "pmBlack", "pmWhite"]),
    Shape: z.enum(["stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"]),
  }),
  kind(
    "TLine",
    { ...sized, PointCount: positive, Points: z.array(number) },
    { "Pen.Color": ColorSchema, "Pen.Width": positive },
  ),
  kind("TBevel", sized, {
    Shape: z.enum(["bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine"]),
    Style: z.enum(["bsRaised", "bsLowered"]),
  }),
  kind("TPanel", sized, {
    BevelInner: bevel,
    BevelOuter: bevel,
    BorderStyle: z.enum(["bsNone", "bsSingle"]),
    Caption: text,
    Alignment: alignment,
  }),
  kind("TOvcController", {}, {}),
  kind("TVumoBus", {}, {}),
  kind("TPlaceholder", {}, {}),
]);

type WithChildren<Checked> = Checked extends unknown ? Omit<Checked, "Children"> & { Children: TWidget[] } : never;
type CheckedWidget = WithChildren<Exclude<z.infer<typeof WidgetSchema>, { Type: "TPlaceholder" }>>;

/** Stands in for an object that fits no kind. It keeps all that object's members, so none of them can be trusted. */
export type TPlaceholder = { Type: "TPlaceholder"; Children: TWidget[] };

export type TWidget = CheckedWidget | TPlaceholder;
export type Widget<Type extends TWidget["Type"]> = Extract<TWidget, { Type: Type }>;
