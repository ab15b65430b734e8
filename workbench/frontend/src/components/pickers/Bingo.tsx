import clsx from "clsx";
import type { ComponentProps } from "react";
import styles from "./pickers.module.css";

/** A grid of ten columns of `BingoNumber`s. */
export function BingoContainer({ className, ...props }: ComponentProps<"div">) {
  return <div className={clsx(styles.bingo, className)} {...props} />;
}

export function BingoNumber({ selected, className, ...props }: ComponentProps<"button"> & { selected?: boolean }) {
  return <button type="button" aria-pressed={selected} className={clsx(styles.number, className)} {...props} />;
}
