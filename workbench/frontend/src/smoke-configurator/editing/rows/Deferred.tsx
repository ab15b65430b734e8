import { type ComponentProps, type CSSProperties, useEffect, useRef, useState } from "react";
import { scrollerOf } from "../../shared/fields";

/** Far enough ahead that neither scrolling nor the Tab key meets a blank. */
const REACH = "300px 0px";

type DeferredProps = ComponentProps<"div"> & {
  /** How many lines of fields the children take. The box keeps that room while they are not drawn. */
  lines: number;
  /** Draws them wherever they are. */
  pinned: boolean;
};

/** Draws its children only near the viewport or while they have the focus: a project can have 11,000 fields. */
export function Deferred({ lines, pinned, children, ...props }: DeferredProps) {
  const box = useRef<HTMLDivElement>(null);
  const [isNear, setNear] = useState(false);
  const [hasFocus, setHasFocus] = useState(false);

  useEffect(() => {
    if (!box.current) {
      return;
    }
    const observer = new IntersectionObserver((entries) => setNear(entries.at(-1)?.isIntersecting ?? false), {
      root: scrollerOf(box.current),
      rootMargin: REACH,
    });
    observer.observe(box.current);
    return () => observer.disconnect();
  }, []);

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: it only watches the focus of the fields within
    <div
      ref={box}
      style={{ "--lines": lines } as CSSProperties}
      onFocus={() => setHasFocus(true)}
      onBlur={() => setHasFocus(false)}
      {...props}
    >
      {(isNear || pinned || hasFocus) && children}
    </div>
  );
}
