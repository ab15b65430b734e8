import clsx from "clsx";
import { useTranslation } from "react-i18next";
import { useProductSettings } from "@/common/useProductSettings";
import { Link } from "@/components";
import styles from "./ModbusHelper.module.css";

/** The sections of the online Modbus documentation. */
const SECTIONS = [
  { key: "documentation", anchor: "introduction", level: 0 },
  { key: "lumifex", anchor: "lumifex", level: 1 },
  { key: "connection", anchor: "connection", level: 1 },
  { key: "unit_id", anchor: "unit-id", level: 1 },
  { key: "modbus_register", anchor: "registers", level: 1 },
  { key: "coils", anchor: "coils", level: 2 },
  { key: "1_0_base", anchor: "base", level: 2 },
  { key: "eeprom", anchor: "eeprom", level: 2 },
  { key: "error_handling", anchor: "error-handling", level: 1 },
];

export function DocumentationLinks({ className }: { className?: string }) {
  const { t } = useTranslation();
  const url = useProductSettings()?.modbusDocumentationUrl;
  return (
    <nav className={clsx(styles.links, className)}>
      {SECTIONS.map(({ key, anchor, level }) => (
        <Link key={key} href={url && `${url}#${anchor}`} icon={level === 0} data-level={level}>
          {t(`modbus_helper.documentation_link.${key}`)}
        </Link>
      ))}
    </nav>
  );
}
