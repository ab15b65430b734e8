import { type ReactNode, useState } from "react";
import { useTranslation } from "react-i18next";
import { toHex } from "@/common/utils";
import { Icons, Tooltip } from "@/components";
import type { ValueKey } from "../addresses/categories";
import { dataPointToModbus, type ModbusAddress, toUnitId } from "../addresses/dataPointToModbus";
import { getValueTexts } from "../addresses/valueTexts";
import { type BitFormat, type ResultSettings, useModbusBase } from "./settings";
import styles from "./table.module.css";

const MISSING_TEXTS = {
  missingSlaveAddr: "modbus_helper.error.vumo_address_missing",
  missingFireCell: "modbus_helper.error.firecells_missing",
  missingModbusBase: "modbus_helper.error.modbus_base_missing",
  readingFullParamAsCoil: "modbus_helper.error.cant_read_as_coil",
};

function Missing({ reason }: { reason: keyof typeof MISSING_TEXTS }) {
  const { t } = useTranslation();
  return (
    <Tooltip content={t(MISSING_TEXTS[reason])} className={styles.missing}>
      ?
    </Tooltip>
  );
}

function Hex({ digits }: { digits: string }) {
  const { t } = useTranslation();
  return (
    <>
      <Tooltip content={t("modbus_helper.hexadecimal_value")} className={styles.dimmed}>
        $
      </Tooltip>
      {digits}
    </>
  );
}

function Addresses({ addresses, inHex }: Pick<ModbusAddress, "addresses"> & { inHex: boolean }) {
  if (typeof addresses === "string") {
    return <Missing reason={addresses} />;
  }
  return addresses.map((address, index) => (
    <span key={address}>
      {index > 0 && ", "}
      {inHex ? <Hex digits={address.toString(16).toUpperCase()} /> : address}
    </span>
  ));
}

function Bit({ bit, format }: Pick<ModbusAddress, "bit"> & { format: BitFormat }) {
  const { t } = useTranslation();
  switch (bit) {
    case "noBitOffsetForCoil":
      return null;
    case "missingFireCell":
      return <Missing reason={bit} />;
    case "noBitOffsetForFullParam":
      return (
        <Tooltip content={t("modbus_helper.value_full_registry")} className={styles.dimmed}>
          n/a
        </Tooltip>
      );
    default:
      return format === "bitmask" ? <Hex digits={toHex(1 << bit, "")} /> : bit + (format === "bitNumberBase1" ? 1 : 0);
  }
}

function Access({ readCode, writeCode }: ModbusAddress) {
  const { t } = useTranslation();
  return (
    <>
      {readCode !== undefined && (
        <Tooltip content={t("modbus_helper.value_readable", { readCode })} className={styles.read}>
          R
        </Tooltip>
      )}
      {writeCode !== undefined && (
        <Tooltip content={t("modbus_helper.value_writable", { writeCode })} className={styles.write}>
          W
        </Tooltip>
      )}
    </>
  );
}

/** A small button that shows or hides values. */
export function EyeButton({ hint, onClick, children }: { hint: string; onClick: () => void; children: ReactNode }) {
  return (
    <Tooltip content={hint}>
      <button type="button" aria-label={hint} className={styles.eye} onClick={onClick}>
        {children}
      </button>
    </Tooltip>
  );
}

type DataPointTableRowProps = { valueKey: ValueKey; fireCell?: number; settings: ResultSettings; onHide: () => void };

export function DataPointTableRow({ valueKey, fireCell, settings, onHide }: DataPointTableRowProps) {
  const { t } = useTranslation();
  const [base] = useModbusBase();
  const [isHovered, setIsHovered] = useState(false);
  const { name, description } = getValueTexts(valueKey, fireCell, t);
  const modbus = dataPointToModbus(valueKey, { ...settings, unitId: toUnitId(settings.address), base, fireCell });
  return (
    <tr className={styles.row} onPointerEnter={() => setIsHovered(true)} onPointerLeave={() => setIsHovered(false)}>
      <td>
        <Tooltip content={description} enabled={isHovered}>
          {name}
        </Tooltip>
      </td>
      <td>{typeof modbus.unitId === "string" ? <Missing reason={modbus.unitId} /> : modbus.unitId}</td>
      <td>
        <Addresses addresses={modbus.addresses} inHex={settings.addressFormat === "hex"} />
      </td>
      <td>
        <Bit bit={modbus.bit} format={settings.bitFormat} />
      </td>
      <td>
        <Access {...modbus} />
      </td>
      <td>
        <EyeButton hint={t("common.visualization.hide_value")} onClick={onHide}>
          <Icons.Hide size={16} />
        </EyeButton>
      </td>
    </tr>
  );
}
