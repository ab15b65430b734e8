import clsx from "clsx";
import type { ComponentProps } from "react";
import { useTranslation } from "react-i18next";
import { Icons } from "../Icons";
import styles from "./Button.module.css";

export type ButtonProps = ComponentProps<"button"> & { variant?: "primary" | "secondary" | "delete" };

export function Button({ variant = "primary", type = "button", className, ...props }: ButtonProps) {
  return <button type={type} className={clsx(styles.button, styles[variant], className)} {...props} />;
}

export function ButtonClose({ className, ...props }: Omit<ComponentProps<"button">, "children">) {
  const { t } = useTranslation();
  return (
    <button type="button" aria-label={t("common.button.close")} className={clsx(styles.close, className)} {...props}>
      <Icons.LightCross size={16} />
    </button>
  );
}
