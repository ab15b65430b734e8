import {
  arrow,
  autoUpdate,
  FloatingArrow,
  flip,
  hide,
  offset,
  type Side,
  shift,
  useFloating,
  useHover,
  useInteractions,
  useRole,
} from "@floating-ui/react";
import clsx from "clsx";
import { type ReactNode, useRef, useState } from "react";
import { FloatingPortal, useOverlayRoot } from "./OverlayLayer";
import styles from "./Tooltip.module.css";

const DEFAULT_DELAY_MS = 200;
const GAP = 4;

type TooltipProps = {
  /** The hint; a text keeps its line breaks. */
  content: ReactNode;
  /** What the hint is about. */
  children: ReactNode;
  /** Shows or hides the hint whatever the pointer does. */
  enabled?: boolean;
  delay?: number;
  /** The side to try first. */
  side?: Side;
  /** Draws the hint as a complaint. */
  error?: boolean;
  /** For the box around the children. */
  className?: string;
};

/** The distance from the element, for the sides on which it is not the usual one. */
type OffsetOverrides = { offsetOverrides?: Partial<Record<Side, number>> };

type Look = { sides: [Side, ...Side[]]; arrowHeight: number; className: string | undefined };

const SMALL: Look = { sides: ["top", "bottom", "left", "right"], arrowHeight: 5, className: styles.small };
const LARGE: Look = { sides: ["left", "bottom", "top"], arrowHeight: 10, className: styles.large };

function Hint(props: TooltipProps & OffsetOverrides & { look: Look }) {
  const { content, children, enabled, delay = DEFAULT_DELAY_MS, offsetOverrides, look } = props;
  const [hovered, setHovered] = useState(false);
  const arrowRef = useRef<SVGSVGElement>(null);
  const placement = props.side ?? look.sides[0];
  const fallbackPlacements = look.sides.filter((side) => side !== placement);
  const limits = { padding: 8, boundary: useOverlayRoot() ?? undefined };
  const { context, refs, floatingStyles, middlewareData } = useFloating({
    open: hovered,
    onOpenChange: setHovered,
    placement,
    strategy: "fixed",
    whileElementsMounted: autoUpdate,
    middleware: [
      offset((state) => offsetOverrides?.[state.placement as Side] ?? look.arrowHeight + GAP, [offsetOverrides]),
      flip({ ...limits, fallbackPlacements, crossAxis: false }),
      shift(limits),
      arrow({ element: arrowRef, padding: 6 }),
      hide(),
    ],
  });
  const { getReferenceProps, getFloatingProps } = useInteractions([
    useHover(context, { delay: { open: delay, close: 0 }, move: false }),
    useRole(context, { role: "tooltip" }),
  ]);

  return (
    <>
      <span ref={refs.setReference} className={clsx(styles.anchor, props.className)} {...getReferenceProps()}>
        {children}
      </span>
      {(enabled ?? hovered) && content && (
        <FloatingPortal>
          <div
            ref={refs.setFloating}
            className={clsx(styles.hint, look.className, props.error && styles.error)}
            style={{ ...floatingStyles, opacity: middlewareData.hide?.referenceHidden ? 0 : undefined }}
            {...getFloatingProps()}
          >
            {content}
            <FloatingArrow
              ref={arrowRef}
              context={context}
              height={look.arrowHeight}
              width={2 * look.arrowHeight}
              className={styles.arrow}
            />
          </div>
        </FloatingPortal>
      )}
    </>
  );
}

export function Tooltip(props: TooltipProps) {
  return <Hint {...props} look={SMALL} />;
}

export function LargeTooltip(props: TooltipProps & OffsetOverrides) {
  return <Hint {...props} look={LARGE} />;
}
