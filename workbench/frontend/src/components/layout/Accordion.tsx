import clsx from "clsx";
import { Children, type ReactNode, useState } from "react";
import { Icons } from "../Icons";
import styles from "./Accordion.module.css";

type AccordionProps = {
  title: ReactNode;
  children?: ReactNode;
  defaultOpen?: boolean;
  /** Opens it and keeps the user from closing it. */
  forceOpen?: boolean;
  transparentBackground?: boolean;
  className?: string;
};

/** A section that opens and closes. Closed content is not rendered, and an empty section cannot open. */
export function Accordion(props: AccordionProps) {
  const { title, children, defaultOpen = false, forceOpen = false } = props;
  const hasContent = Children.toArray(children).length > 0;
  const [open, setOpen] = useState(defaultOpen);
  const disabled = forceOpen || !hasContent;
  if (disabled && open !== hasContent) {
    setOpen(hasContent);
  }

  return (
    <section className={clsx(styles.accordion, !props.transparentBackground && styles.filled, props.className)}>
      <button
        type="button"
        className={styles.title}
        aria-expanded={open}
        aria-disabled={disabled}
        onClick={() => setOpen(!open)}
      >
        <Icons.ExpandRight size={18} className={styles.arrow} />
        {title}
      </button>
      {open && <div className={styles.content}>{children}</div>}
    </section>
  );
}
