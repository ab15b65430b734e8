import clsx from "clsx";
import type { ComponentProps } from "react";
import { Icons } from "../Icons";
import styles from "./Link.module.css";

/** Opens its address outside the window, in the system's browser or mail program. */
export function Link({ icon = true, className, children, ...props }: ComponentProps<"a"> & { icon?: boolean }) {
  return (
    <a target="_blank" rel="noreferrer" className={clsx(styles.link, className)} {...props}>
      {children}
      {icon && <Icons.ExternalLink size={14} className={styles.mark} />}
    </a>
  );
}
