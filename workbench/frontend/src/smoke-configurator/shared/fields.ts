import { useState } from "react";
import { useTranslation } from "react-i18next";
import { holdsSectionMarker } from "@/smoke-project/model";

/** The most characters that a name field takes. */
export const MAX_NAME_LENGTH = 16;

/** Why a name or description is not taken as typed, or nothing when it is. */
export function useSectionMarkerRefusal(): (text: string) => string | undefined {
  const { t } = useTranslation();
  return (text) => (holdsSectionMarker(text) ? t("smoke_configurator.export_qxp.error.section_marker") : undefined);
}

/** For a field that shows the store's text: refuses an edit, and says why until the field is left. */
export function useRefusal() {
  const refusal = useSectionMarkerRefusal();
  const [reason, setReason] = useState<string>();
  return {
    reason,
    /** Whether the edit is taken. */
    admits(text: string): boolean {
      const why = refusal(text);
      if (why !== undefined) {
        setReason(why);
      }
      return why === undefined;
    },
    forget: () => setReason(undefined),
  };
}

/** Spread on an element that scrolls fields. Its `scroll-padding-top` is the part that a heading covers. */
export const scrollsFields = { "data-scrolls-fields": "" };

const LEAST_VISIBLE_SHARE = 0.1;

export function scrollerOf(element: Element): Element | null {
  return element.closest("[data-scrolls-fields]");
}

/** Brings a field that is all but out of sight to the middle. One that can be seen stays where it is. */
export function scrollToField(field: Element): void {
  const scroller = scrollerOf(field);
  if (!scroller) {
    return;
  }
  const box = field.getBoundingClientRect();
  const view = scroller.getBoundingClientRect();
  const covered = Number.parseFloat(getComputedStyle(scroller).scrollPaddingTop) || 0;
  const visible = Math.min(box.bottom, view.bottom) - Math.max(box.top, view.top + covered);
  if (visible < LEAST_VISIBLE_SHARE * box.height) {
    scroller.scrollBy({ top: (box.top + box.bottom - view.top - view.bottom) / 2, behavior: "smooth" });
  }
}
