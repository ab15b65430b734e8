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
  /** For an owner that keeps the state itself; it learns of clicks through `onToggle`. */
  open?: boolean;
  onToggle?: (open: boolean) => void;
  transparentBackground?: boolean;
  className?: string;
};

/** A section that opens and closes. Closed content is not rendered, and an empty section cannot open. */
export function Accordion(props: AccordionProps) {
  const { title, children, defaultOpen = false, forceOpen = false } = props;
  const hasContent = Children.toArray(children).length > 0;
  const [ownOpen, setOwnOpen] = useState(defaultOpen);
  const disabled = forceOpen || !hasContent;
  if (disabled && ownOpen !== hasContent) {
    setOwnOpen(hasContent);
  }
  const open = disabled ? hasContent : (props.open ?? ownOpen);

  function toggle() {
    if (!disabled) {
      setOwnOpen(!open);
      props.onToggle?.(!open);
    }
  }

  return (
    <section className={clsx(styles.accordion, !props.transparentBackground && styles.filled, props.className)}>
      <button type="button" className={styles.title} aria-expanded={open} aria-disabled={disabled} onClick={toggle}>
        <Icons.ExpandRight size={18} className={styles.arrow} />
        {title}
      </button>
      {open && <div className={styles.content}>{children}</div>}
    </section>
  );
}
