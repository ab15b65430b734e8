import { useCallback, useState, useSyncExternalStore } from "react";
import { SCREEN_BREAKPOINT } from "@/smoke-project/model";
import { selectActiveError, useSmokeConfigStore } from "../store";

function onResize(listener: () => void): () => void {
  window.addEventListener("resize", listener);
  return () => window.removeEventListener("resize", listener);
}

/** Where the side panel is. In a narrow window it lies over the table, and can be put away. */
export function useSidePanel() {
  const isNarrow = useSyncExternalStore(onResize, () => window.innerWidth < SCREEN_BREAKPOINT);
  const errorType = useSmokeConfigStore((state) => selectActiveError(state)?.type);
  const isHeldOpen = errorType === "ProjectSettings";
  const hasError = errorType !== undefined;
  const [wanted, setWanted] = useState(true);

  const [before, setBefore] = useState({ isNarrow, hasError });
  if (before.isNarrow !== isNarrow || before.hasError !== hasError) {
    setBefore({ isNarrow, hasError });
    // A save that meets an error in the table must not point at a covered field.
    if ((isNarrow && !before.isNarrow) || (hasError && !before.hasError)) {
      setWanted(false);
    }
  }
  // It stays open afterwards, or the first letter of the missing name would close it.
  if (isHeldOpen && !wanted) {
    setWanted(true);
  }

  const isOpen = !isNarrow || wanted || isHeldOpen;
  return {
    isNarrow,
    isOpen,
    isHeldOpen,
    coversTable: isNarrow && isOpen,
    open: useCallback(() => setWanted(true), []),
    toggle: isHeldOpen ? undefined : () => setWanted(!wanted),
  };
}
