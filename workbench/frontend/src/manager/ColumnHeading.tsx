import { type PointerEvent, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { type Column, MIN_COL_WIDTH } from "./columns";
import styles from "./Manager.module.css";

export type ColumnSize = "auto" | number;

type ColumnHeadingProps = { column: Column; size: ColumnSize; onResize: (size: ColumnSize) => void };

/** Drag its right edge to resize the column; a double click fits the column to its content again. */
export function ColumnHeading({ column, size, onResize }: ColumnHeadingProps) {
  const { t } = useTranslation();
  const heading = useRef<HTMLTableCellElement>(null);
  const [start, setStart] = useState<{ x: number; width: number }>();

  // While the handle has captured the pointer, its cursor holds for the whole window.
  function grab(event: PointerEvent<HTMLElement>) {
    event.currentTarget.setPointerCapture(event.pointerId);
    setStart({ x: event.clientX, width: heading.current?.offsetWidth ?? MIN_COL_WIDTH });
  }

  return (
    <th ref={heading} onDoubleClick={() => onResize("auto")}>
      {t(`manager.columns.${column}`)}
      <span
        className={styles.handle}
        style={{ cursor: size === MIN_COL_WIDTH ? "e-resize" : "ew-resize" }}
        onPointerDown={grab}
        onPointerMove={(event) => start && onResize(Math.max(start.width + event.clientX - start.x, MIN_COL_WIDTH))}
        onLostPointerCapture={() => setStart(undefined)}
      />
    </th>
  );
}
