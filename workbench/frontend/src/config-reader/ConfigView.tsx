import { memo } from "react";
import { useTranslation } from "react-i18next";
import { Accordion } from "@/components";
import type { KorvenSmokeConfig } from "@/smoke-project/image";
import styles from "./ConfigReader.module.css";
import { listLogic } from "./listing";
import { headerRow, LOGIC_COLUMNS, logicRows, RECORD_COLUMNS, type Row, recordRow, settingsRow } from "./rows";

type TableProps = {
  rows: Row[];
  /** Those of the first row unless given. */
  columns?: readonly string[];
  hiddenColumn?: string;
};

function Table({ rows, columns = Object.keys(rows[0] ?? {}), hiddenColumn }: TableProps) {
  return (
    <div className={styles.table}>
      <table>
        <thead>
          <tr>
            {columns.map((column) => (
              <th key={column} hidden={column === hiddenColumn}>
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row, index) => (
            // biome-ignore lint/suspicious/noArrayIndexKey: a row is its place in the image
            <tr key={index}>
              {columns.map((column) => (
                <td key={column} hidden={column === hiddenColumn}>
                  {row[column]}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function AddressList({ title, column, list }: { title: string; column: string; list?: Map<string, string> }) {
  const address = "Vumo address";
  const rows = Array.from(list ?? [], ([module, text]) => ({ [address]: module, [column]: text }));
  return <Accordion title={title}>{list && <Table columns={[address, column]} rows={rows} />}</Accordion>;
}

/** Everything that an image holds. */
export const ConfigView = memo(function ConfigView({ config }: { config: KorvenSmokeConfig }) {
  const { t } = useTranslation();
  const [firstTree] = config.logicTrees;
  return (
    <>
      <Table rows={[headerRow(config.header)]} />
      <Table rows={[settingsRow(config.extraParameters)]} />
      <Accordion title={t("config_read.vr2_config_table")}>
        <Table columns={RECORD_COLUMNS} rows={config.comlistStructures.map(recordRow)} />
      </Accordion>
      <Accordion title={t("config_read.logic_table")}>
        <Table columns={LOGIC_COLUMNS} rows={logicRows(config.logicTrees)} hiddenColumn="Raw" />
      </Accordion>
      <Accordion title={t("config_read.logic_code")}>
        {firstTree && <pre className={styles.listing}>{listLogic(firstTree)}</pre>}
      </Accordion>
      <AddressList title="Type List" column="Type" list={config.moduleTypes} />
      <AddressList title="Description List" column="Description" list={config.moduleDescriptions} />
    </>
  );
});
