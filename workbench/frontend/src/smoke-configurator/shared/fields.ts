/** The most characters that a name field takes. */
export const MAX_NAME_LENGTH = 16;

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
