import { useState } from "react";
import { range, toHex } from "@/common/utils";
import { Accordion } from "@/components";
import { type Block, columnsInBlock, PARAMS_PER_BLOCK } from "./blocks";
import { DataPointBox, type Expansion } from "./DataPointBox";
import styles from "./DataPointList.module.css";
import { ParamRowView } from "./ParamRowView";

type BlockProps = { block: Block; expansion: Expansion };

/** Whole parameters and bit fields get a lane each, since a special function shares its parameter with bits. */
function Bar({ block, expansion }: BlockProps) {
  return (
    <div className={styles.bar}>
      <div className={styles.params}>
        {range(PARAMS_PER_BLOCK).map((offset) => (
          <span key={offset}>{toHex(block.firstParam + offset, "")}</span>
        ))}
      </div>
      {block.starting.map((named) => {
        const isBitField = "bit" in named.dataPoint.param;
        return (
          <DataPointBox
            key={named.key}
            named={named}
            columns={columnsInBlock(named.dataPoint)}
            expansion={expansion}
            label={isBitField ? "none" : "across"}
            className={isBitField ? styles.bitLane : styles.paramLane}
          />
        );
      })}
    </div>
  );
}

/** Sixteen parameters: an overview bar, and a section with a row for each occupied one. */
export function BlockView({ block, expansion }: BlockProps) {
  const [openedByHand, setOpenedByHand] = useState(false);
  const ownKeys = block.starting.map(({ key }) => key);

  function toggle(open: boolean) {
    setOpenedByHand(open);
    if (!open) {
      expansion.collapse(ownKeys);
    }
  }

  return (
    <section className={styles.block}>
      <h3>{toHex(block.firstParam)}</h3>
      <Bar block={block} expansion={expansion} />
      <Accordion
        title="Params"
        transparentBackground
        open={openedByHand || ownKeys.some((key) => expansion.keys.includes(key))}
        onToggle={toggle}
      >
        {block.rows.map((row) => (
          <ParamRowView key={row.param} row={row} expansion={expansion} />
        ))}
      </Accordion>
    </section>
  );
}
