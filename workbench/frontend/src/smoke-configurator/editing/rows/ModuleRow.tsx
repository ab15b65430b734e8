import clsx from "clsx";
import { memo } from "react";
import { selectModule, useSmokeConfigStore } from "../../store";
import { onAppeared, useViewStore } from "../viewStore";
import { ConnectionsCell } from "./ConnectionsCell";
import { Deferred } from "./Deferred";
import { AlarmPointCell, DampersCell, ModuleFireCellsCell } from "./damperCells";
import { AddressCell, DescriptionCell, ProductCell, RemoveButton } from "./moduleCells";
import styles from "./rows.module.css";

/** The title and the column headings of an open list of connections. */
const LINES_ABOVE_CONNECTIONS = 2;

/** Each cell reads its own part of the module from the store, so an edit redraws little more than its field. */
export const ModuleRow = memo(function ModuleRow({ id }: { id: string }) {
  const isNew = useViewStore((view) => view.newModules.has(id));
  const isCollapsed = useViewStore((view) => view.collapsed.has(id));
  const isTarget = useViewStore((view) => view.target?.moduleId === id);
  const isDamperModule = useSmokeConfigStore((state) => selectModule(state, id).type === "Damper");
  const lines = useSmokeConfigStore((state) => {
    const module = selectModule(state, id);
    if (module.type === "Damper") {
      return module.dampers.length;
    }
    return isCollapsed ? 1 : LINES_ABOVE_CONNECTIONS + module.connections.length;
  });

  return (
    <Deferred
      id={`${id}-row`}
      className={clsx(styles.columns, styles.row, isNew && styles.appearing)}
      lines={lines}
      pinned={isTarget}
      onAnimationEnd={() => onAppeared(id)}
    >
      <AddressCell moduleId={id} />
      <ProductCell moduleId={id} />
      {isDamperModule ? (
        <>
          <DampersCell moduleId={id} />
          <AlarmPointCell moduleId={id} />
          <ModuleFireCellsCell moduleId={id} />
        </>
      ) : (
        <ConnectionsCell moduleId={id} open={!isCollapsed} />
      )}
      <DescriptionCell moduleId={id} />
      <RemoveButton moduleId={id} />
    </Deferred>
  );
});
