import clsx from "clsx";
import type { ComponentProps, ReactNode } from "react";
import styles from "./boxes.module.css";

export function BaseCard({ className, ...props }: ComponentProps<"div">) {
  return <div className={clsx(styles.card, className)} {...props} />;
}

type FormCardProps = Omit<ComponentProps<"div">, "title"> & { title: ReactNode; disabled?: boolean };

/** A card with a title above a column of children. */
export function FormCard({ title, disabled, className, children, ...props }: FormCardProps) {
  return (
    <BaseCard className={clsx(styles.column, className)} {...props}>
      <h3 className={disabled ? styles.disabledTitle : styles.title}>{title}</h3>
      {children}
    </BaseCard>
  );
}

/** A row that wraps. */
export function HFlex({ className, ...props }: ComponentProps<"div">) {
  return <div className={clsx(styles.row, className)} {...props} />;
}
