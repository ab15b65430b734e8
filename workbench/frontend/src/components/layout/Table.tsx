import clsx from "clsx";
import type { ComponentProps } from "react";
import styles from "./Table.module.css";

/** A table with ruled rows, whose headings stay in view while the page scrolls. */
export function Table({ className, ...props }: ComponentProps<"table">) {
  return <table className={clsx(styles.table, className)} {...props} />;
}
