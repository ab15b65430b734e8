import clsx from "clsx";
import { type ComponentProps, useContext, useEffect, useMemo } from "react";
import type { Color } from "../document/widgets";
import { IssueContext } from "../formContext";
import styles from "./elements.module.css";
import { createDefaultStyle, type Styled, toCssColor } from "./style";

type BoxProps = ComponentProps<"div"> & {
  widget: Styled;
  /** Replaces the widget's own background. */
  background?: Color;
};

function useDefaultStyle(widget: Styled) {
  const logIssue = useContext(IssueContext);
  const { style, issues } = useMemo(() => {
    const issues: string[] = [];
    return { style: createDefaultStyle(widget, (issue) => issues.push(issue)), issues };
  }, [widget]);
  useEffect(() => {
    for (const issue of issues) {
      logIssue(widget, issue);
    }
  }, [widget, issues, logIssue]);
  return style;
}

/** The box that every element stands in. */
export function Box({ widget, background, className, style, title, ...props }: BoxProps) {
  const ownStyle = useDefaultStyle(widget);
  const backgroundColor = background === undefined ? ownStyle.backgroundColor : toCssColor(background);
  return (
    <div
      data-name={widget.Name}
      title={title ?? (widget.ShowHint ? widget.Hint : undefined)}
      className={clsx(styles.box, className)}
      style={{ ...ownStyle, backgroundColor, ...style }}
      {...props}
    />
  );
}
