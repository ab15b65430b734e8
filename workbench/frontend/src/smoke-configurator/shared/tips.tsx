import { Tooltip } from "@/components";
import styles from "./shared.module.css";

/** A question mark that explains itself when the pointer rests on it. */
export function HelpMark({ text, className }: { text: string; className?: string }) {
  return (
    <Tooltip content={text} className={className}>
      <span className={styles.helpMark}>?</span>
    </Tooltip>
  );
}

type ErrorTipProps = { text: string; side?: "bottom" | "right" };

/** Outlines the positioned box that holds it, and points at that. It wraps nothing, so a field keeps its focus. */
export function ErrorTip({ text, side = "bottom" }: ErrorTipProps) {
  return (
    <Tooltip content={text} side={side} enabled error className={styles.errorOutline}>
      {null}
    </Tooltip>
  );
}
