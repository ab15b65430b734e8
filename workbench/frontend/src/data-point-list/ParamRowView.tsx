import { Fragment } from "react";
import { range, toHex } from "@/common/utils";
import { BITS_PER_PARAM, columnsInParam, type NamedDataPoint, type ParamRow } from "./blocks";
import { DataPointBox, type Expansion } from "./DataPointBox";
import styles from "./DataPointList.module.css";

/** The fewest columns across which a key can be read. */
const WIDE_ENOUGH = 4;

function Details({ named: { key, dataPoint } }: { named: NamedDataPoint }) {
  const { param: _location, ...fields } = dataPoint;
  return (
    <div className={styles.details}>
      <h4>{key}</h4>
      <dl>
        {Object.entries(fields).map(([name, value]) => (
          <Fragment key={name}>
            <dt>{name}</dt>
            <dd>{JSON.stringify(value)}</dd>
          </Fragment>
        ))}
      </dl>
    </div>
  );
}

/** One parameter bit by bit, and beside it the details of its expanded data points. */
export function ParamRowView({ row, expansion }: { row: ParamRow; expansion: Expansion }) {
  const expanded = expansion.keys.flatMap((key) => row.dataPoints.filter((named) => named.key === key));
  return (
    <div className={styles.row}>
      <code>{toHex(row.param)}</code>
      <div className={styles.bits}>
        {range(BITS_PER_PARAM)
          .reverse()
          .map((bit) => (
            <span key={bit} className={styles.ruler}>
              {bit}
            </span>
          ))}
        {row.dataPoints.map((named) => {
          const columns = columnsInParam(named.dataPoint);
          const label = columns.end - columns.start >= WIDE_ENOUGH ? "across" : "upright";
          return <DataPointBox key={named.key} named={named} columns={columns} expansion={expansion} label={label} />;
        })}
      </div>
      <div className={styles.detailsList}>
        {expanded.map((named) => (
          <Details key={named.key} named={named} />
        ))}
      </div>
    </div>
  );
}
