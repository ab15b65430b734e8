import clsx from "clsx";
import { memo } from "react";
import { useTranslation } from "react-i18next";
import { range } from "@/common/utils";
import { Accordion, FirecellPicker, Input, Select } from "@/components";
import {
  CONNECTION_TYPES,
  type Connection,
  getConnectionActions,
  NO_ACTION,
  VALID_FIRECELLS,
} from "@/smoke-project/model";
import { MAX_NAME_LENGTH, useRefusal } from "../../shared/fields";
import {
  changeProject,
  selectActiveError,
  selectActiveFireCells,
  selectIoModule,
  useSmokeConfigStore,
} from "../../store";
import { ValidationTip } from "../ValidationTip";
import { setCollapsed, useViewStore } from "../viewStore";
import { Deferred } from "./Deferred";
import type { CellProps } from "./moduleCells";
import styles from "./rows.module.css";

const LINES_PER_BLOCK = 8;

type ConnectionLineProps = CellProps & { connection: Connection };

const ConnectionLine = memo(function ConnectionLine({ moduleId, connection }: ConnectionLineProps) {
  const { t } = useTranslation();
  const { id, type, position, action, name, associatedFirecellIds } = connection;
  const activeCells = useSmokeConfigStore(selectActiveFireCells);
  const isUnused = (cell: number) => !activeCells.includes(cell);
  const ids = { moduleId, connectionId: id };
  const refusal = useRefusal();
  return (
    <div className={styles.connection}>
      <span className={clsx(styles.channel, action !== NO_ACTION && styles.inUse)}>
        <span>{t(`smoke_configurator.io_connection.type.${type}`)}</span>
        <span className={styles.position}>#{position}</span>
      </span>
      <div className={styles.field}>
        <Select
          id={`${id}-action`}
          compact
          className={clsx(action === NO_ACTION && styles.idle)}
          options={getConnectionActions(type, t)}
          value={action}
          onChange={(chosen) => changeProject({ type: "changeConnectionAction", ...ids, action: chosen })}
        />
        <ValidationTip field={`${id}-action`} />
      </div>
      <div className={styles.field}>
        <Input
          id={`${id}-name`}
          aria-label={t("smoke_configurator.header.io_connection_name")}
          maxLength={MAX_NAME_LENGTH}
          value={name}
          onChange={({ target }) =>
            refusal.admits(target.value) && changeProject({ type: "changeConnectionName", ...ids, name: target.value })
          }
          onBlur={refusal.forget}
        />
        <ValidationTip field={`${id}-name`} refused={refusal.reason} />
      </div>
      <div className={styles.field}>
        <FirecellPicker
          id={`${id}-fire-cells`}
          value={associatedFirecellIds}
          disabledFirecells={VALID_FIRECELLS.filter(isUnused)}
          onSelect={(fireCells) => changeProject({ type: "changeConnectionFireCells", ...ids, fireCells })}
        />
        <ValidationTip field={`${id}-fire-cells`} values={{ firecell: associatedFirecellIds.find(isUnused) ?? "" }} />
      </div>
    </div>
  );
});

function ConnectionBlock({ moduleId, connections }: CellProps & { connections: Connection[] }) {
  const isTarget = useViewStore(({ target }) => connections.some(({ id }) => id === target?.connectionId));
  return (
    <Deferred className={styles.block} lines={connections.length} pinned={isTarget}>
      {connections.map((connection) => (
        <ConnectionLine key={connection.id} moduleId={moduleId} connection={connection} />
      ))}
    </Deferred>
  );
}

/** For each type of connection, how many of them have a function. */
function Usage({ connections }: { connections: Connection[] }) {
  const { t } = useTranslation();
  return CONNECTION_TYPES.map((type) => {
    const ofType = connections.filter((connection) => connection.type === type);
    const used = ofType.filter(({ action }) => action !== NO_ACTION).length;
    return (
      ofType.length > 0 && (
        <span key={type} className={styles.usage}>
          {t(`smoke_configurator.io_connection.type.${type}`)} (
          <span className={clsx(used > 0 && styles.usedCount)}>{used}</span>/ {ofType.length})
        </span>
      )
    );
  });
}

export function ConnectionsCell({ moduleId, open }: CellProps & { open: boolean }) {
  const { t } = useTranslation();
  const connections = useSmokeConfigStore((state) => selectIoModule(state, moduleId).connections);
  const holdsError = useSmokeConfigStore((state) => {
    const error = selectActiveError(state);
    const field = error && "childIdToFocus" in error && error.childIdToFocus;
    return (
      Boolean(field) &&
      connections.some(({ id }) => ["name", "action", "fire-cells"].some((end) => field === `${id}-${end}`))
    );
  });
  const blockStarts = range(Math.ceil(connections.length / LINES_PER_BLOCK)).map((block) => block * LINES_PER_BLOCK);

  return (
    <Accordion
      className={clsx(styles.threeWide, styles.connections)}
      title={<Usage connections={connections} />}
      open={open}
      forceOpen={holdsError}
      onToggle={(opened) => setCollapsed(moduleId, !opened)}
    >
      <div className={clsx(styles.connection, styles.connectionHeading)}>
        <span>{t("smoke_configurator.header.io_connection_type")}</span>
        <span>{t("smoke_configurator.header.io_connection_function")}</span>
        <span>{t("smoke_configurator.header.io_connection_name")}</span>
        <span>{t("component.firecell.one")}</span>
      </div>
      {blockStarts.map((start) => (
        <ConnectionBlock
          key={start}
          moduleId={moduleId}
          connections={connections.slice(start, start + LINES_PER_BLOCK)}
        />
      ))}
    </Accordion>
  );
}
