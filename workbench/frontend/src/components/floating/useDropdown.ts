import { autoUpdate, flip, offset, shift, size, useFloating } from "@floating-ui/react";
import { useOverlayRoot } from "./OverlayLayer";

const WINDOW_MARGIN = 8;

/** Places a list below its field, or above it when there is no room; no taller than fits. */
export function useDropdown(open: boolean, onOpenChange: (open: boolean) => void) {
  const limits = { padding: WINDOW_MARGIN, boundary: useOverlayRoot() ?? undefined };
  return useFloating<HTMLElement>({
    open,
    onOpenChange,
    placement: "bottom-start",
    strategy: "fixed",
    whileElementsMounted: autoUpdate,
    middleware: [
      offset(4),
      flip({ ...limits, crossAxis: false }),
      shift(limits),
      size({
        ...limits,
        apply({ rects, availableHeight, elements }) {
          elements.floating.style.setProperty("--field-width", `${rects.reference.width}px`);
          elements.floating.style.maxHeight = `${availableHeight}px`;
        },
      }),
    ],
  });
}
