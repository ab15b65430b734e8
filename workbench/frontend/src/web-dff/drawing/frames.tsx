import clsx from "clsx";
import { Children, type ReactNode, useState } from "react";
import { CommonSchema, type TWidget } from "../document/widgets";
import type { ElementProps } from "../formContext";
import { Box } from "./Box";
import styles from "./elements.module.css";
import type { Styled } from "./style";

const TAB_STRIP_HEIGHT = 24;
const ZERO_WIDTH_SPACE = "\u200b";
const SIDES = { taLeftJustify: "left", taCenter: "center", taRightJustify: "right" } as const;

export function LabelElement({ widget, children }: ElementProps<"TLabel">) {
  return (
    <Box widget={widget} style={{ textAlign: SIDES[widget.Alignment ?? "taLeftJustify"] }}>
      {widget.Caption}
      {children}
    </Box>
  );
}

/** A border with a legend. It fills its box and leaves the coordinates of whatever else is in that box alone. */
export function Frame({ caption, children }: { caption: string | undefined; children?: ReactNode }) {
  return (
    <fieldset className={styles.frame}>
      <legend>{caption ?? ZERO_WIDTH_SPACE}</legend>
      {children}
    </fieldset>
  );
}

export function GroupBoxElement({ widget, children }: ElementProps<"TGroupBox">) {
  return (
    <Box widget={widget}>
      <Frame caption={widget.Caption} />
      {children}
    </Box>
  );
}

export function PanelElement({ widget, children }: ElementProps<"TPanel">) {
  const { BevelInner = "bvNone", BevelOuter, BorderStyle = "bsNone", Alignment = "taCenter" } = widget;
  const hasBorder = BevelInner !== "bvNone" || BevelOuter !== "bvNone" || BorderStyle !== "bsNone";
  const side = SIDES[Alignment];
  return (
    <Box widget={widget} className={clsx(styles.panel, hasBorder && styles.bordered)} style={{ justifyContent: side }}>
      {widget.Caption && <span style={{ textAlign: side }}>{widget.Caption}</span>}
      {children}
    </Box>
  );
}

/** Only the selected page is drawn, so only its controls keep the bus busy. */
export function NotebookElement({ widget, children }: ElementProps<"TTabbedNotebook">) {
  const [selected, setSelected] = useState(0);
  const fontFamily = `${JSON.stringify(widget["TabFont.Name"])}, Open Sans, sans-serif`;
  return (
    <Box widget={widget}>
      <div
        role="tablist"
        className={styles.tabs}
        style={{ height: TAB_STRIP_HEIGHT, fontSize: -widget["TabFont.Height"], fontFamily }}
      >
        {widget.Children.map((page, index) => (
          <button
            // biome-ignore lint/suspicious/noArrayIndexKey: the order is fixed, and names are optional
            key={index}
            type="button"
            role="tab"
            aria-selected={index === selected}
            onClick={() => setSelected(index)}
          >
            {page.Type === "TTabPage" && page.Caption}
          </button>
        ))}
      </div>
      {Children.toArray(children)[selected]}
    </Box>
  );
}

export function TabPageElement({ widget, children }: ElementProps<"TTabPage">) {
  const style = { left: 0, top: TAB_STRIP_HEIGHT, bottom: 0, width: "100%", height: "auto" };
  return (
    <Box widget={widget} role="tabpanel" className={styles.page} style={style}>
      {children}
    </Box>
  );
}

/** The members of an unchecked object that are fit to style it. Colours are judged when they are converted. */
function usableMembers(members: Record<string, unknown>): Styled {
  const usable = Object.entries(CommonSchema.shape)
    .filter(([name, schema]) => name.endsWith("Color") || schema.safeParse(members[name]).success)
    .map(([name]) => [name, members[name]]);
  return { ...Object.fromEntries(usable), Type: "TPlaceholder" };
}

/** Kept for each placeholder, so that its box is the same widget each time that it appears, and logs only once. */
const PLACEHOLDER_STYLES = new WeakMap<TWidget, Styled>();

function placeholderStyle(widget: TWidget): Styled {
  let styled = PLACEHOLDER_STYLES.get(widget);
  if (!styled) {
    styled = usableMembers(widget);
    PLACEHOLDER_STYLES.set(widget, styled);
  }
  return styled;
}

export function PlaceholderElement({ widget, children }: { widget: TWidget; children?: ReactNode }) {
  return (
    <Box widget={placeholderStyle(widget)} background="clWhite" className={styles.placeholder}>
      {children}
    </Box>
  );
}
