import { type CSSProperties, useMemo } from "react";
import { range } from "@/common/utils";
import type { Widget } from "../document/widgets";
import { type ElementProps, inParentheses, useIssue, useNoChildren } from "../formContext";
import { Box } from "./Box";
import styles from "./elements.module.css";
import { notImplemented, toCssColor } from "./style";

const LIGHT = "white";
const SHADOW = "#a0a0a0";
/** The picture's class name with its length byte, and the picture's length. */
const PICTURE_HEADER_LENGTH = 12;

function bevelLines({ Shape = "bsBox", Style }: Widget<"TBevel">): CSSProperties {
  // Light falls from the top left, so of any two lines the upper or left one has the first colour.
  const [first, second] = Style === "bsRaised" ? [LIGHT, SHADOW] : [SHADOW, LIGHT];
  const horizontal = { height: 2, borderTop: `1px solid ${first}`, borderBottom: `1px solid ${second}` };
  const vertical = { width: 2, borderLeft: `1px solid ${first}`, borderRight: `1px solid ${second}` };
  switch (Shape) {
    case "bsBox":
      return { ...horizontal, ...vertical, width: "100%", height: "100%" };
    case "bsFrame":
      return { border: `1px solid ${SHADOW}` };
    case "bsTopLine":
      return horizontal;
    case "bsBottomLine":
      return { ...horizontal, top: "auto" };
    case "bsLeftLine":
      return vertical;
    case "bsRightLine":
      return { ...vertical, left: "auto" };
  }
}

export function BevelElement({ widget, children }: ElementProps<"TBevel">) {
  return (
    <Box widget={widget}>
      <div className={styles.layer} style={bevelLines(widget)} />
      {children}
    </Box>
  );
}

export function ShapeElement({ widget, children }: ElementProps<"TShape">) {
  const { Shape = "stRectangle", "Brush.Style": brush = "bsSolid", "Pen.Style": pen = "psSolid", Name } = widget;
  const hasRoundCorners = Shape === "stRoundRect" || Shape === "stRoundSquare";
  useIssue(widget, hasRoundCorners && notImplemented("Border radius for ShapeType", Shape, Name));
  useIssue(widget, brush !== "bsSolid" && notImplemented("Brush style", brush, Name));
  useIssue(widget, pen !== "psSolid" && notImplemented("Pen style", pen, Name));

  const isSquare = Shape === "stCircle" || Shape === "stSquare" || Shape === "stRoundSquare";
  const side = isSquare ? Math.min(widget.Width, widget.Height) : undefined;
  const style = {
    width: side,
    height: side,
    margin: "auto",
    borderRadius: Shape === "stCircle" || Shape === "stEllipse" ? "50%" : 0,
    backgroundColor: toCssColor(widget["Brush.Color"] ?? "clWhite"),
    boxShadow: `inset 0 0 0 ${widget["Pen.Width"] ?? 1}px ${toCssColor(widget["Pen.Color"] ?? "clBlack")}`,
  };
  return (
    <Box widget={widget}>
      <div className={styles.layer} style={style}>
        {children}
      </div>
    </Box>
  );
}

/** A form stores each point with its vertical coordinate first. */
function linePoints(numbers: number[], penWidth: number): string[] {
  const shift = penWidth % 2 === 1 ? 0.5 : 0;
  return range(Math.floor(numbers.length / 2)).map((index) => {
    const [y, x] = numbers.slice(2 * index, 2 * index + 2).map((coordinate) => coordinate + shift);
    return `${x},${y}`;
  });
}

export function LineElement({ widget }: ElementProps<"TLine">) {
  const { "Pen.Width": penWidth = 1, "Pen.Color": penColor = "clBlack", Name } = widget;
  const points = linePoints(widget.Points, penWidth);
  useIssue(widget, points.length < 2 && `TLine requires at least 2 points ${inParentheses(Name)}`);
  useIssue(widget, widget.Children.length > 0 && `Children not implemented for TLine ${inParentheses(Name)}`);
  return (
    <Box widget={widget} style={{ backgroundColor: "transparent", pointerEvents: "none" }}>
      {points.length >= 2 && (
        <svg className={styles.line} aria-hidden="true">
          <polyline points={points.join(" ")} stroke={toCssColor(penColor)} strokeWidth={penWidth} />
        </svg>
      )}
    </Box>
  );
}

/** Nothing when the data holds a character that is no byte. */
function pictureUrl(data: string): string | undefined {
  return /[\u0100-\uffff]/.test(data) ? undefined : `data:image/bmp;base64,${btoa(data.slice(PICTURE_HEADER_LENGTH))}`;
}

export function ImageElement({ widget }: ElementProps<"TImage">) {
  useNoChildren(widget);
  const url = useMemo(() => pictureUrl(widget["Picture.Data"]), [widget]);
  // biome-ignore lint/a11y/noRedundantAlt: a form says nothing more about its pictures
  return <Box widget={widget}>{url && <img src={url} alt="DFF Image" className={styles.picture} />}</Box>;
}
