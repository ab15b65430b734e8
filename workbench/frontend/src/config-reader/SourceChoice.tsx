import { useTranslation } from "react-i18next";
import { BareRadio, ButtonOpenFile, Icons, Input } from "@/components";
import styles from "./ConfigReader.module.css";
import type { Source } from "./source";

const EXAMPLE: Source = { type: "example" };

/** Typing an address forgets the file, and choosing a file forgets the address. */
export function SourceChoice({ source, onChange }: { source: Source; onChange: (source: Source) => void }) {
  const { t } = useTranslation();

  async function open(file: File) {
    onChange(EXAMPLE);
    try {
      onChange({ type: "file", name: file.name, text: await file.text() });
    } catch (failure) {
      console.error("Failed to read the cfg file:", failure);
    }
  }

  return (
    <section>
      <h2>{t("config_read.choose_one")}:</h2>
      <ul className={styles.sources}>
        <li>
          <div>
            <label htmlFor="example-cfg">{t("config_read.example_cfg")}</label>
            <BareRadio id="example-cfg" checked={source.type === "example"} readOnly />
          </div>
        </li>
        <li>
          <div>
            <label htmlFor="central-unit-ip">{t("config_read.central_unit_ip")}:</label>
            <Input
              id="central-unit-ip"
              value={source.type === "central" ? source.socketAddr : ""}
              onChange={({ target }) =>
                onChange(target.value ? { type: "central", socketAddr: target.value } : EXAMPLE)
              }
            />
            <span className={styles.aside}>({t("config_read.works")})</span>
          </div>
        </li>
        <li>
          <div>
            <label htmlFor="cfg-file">{t("config_read.cfg_file")}:</label>
            <ButtonOpenFile id="cfg-file" variant="secondary" onOpen={open}>
              <Icons.OpenProject size={18} />
              {source.type === "file" ? source.name : t("config_read.choose_file")}
            </ButtonOpenFile>
          </div>
        </li>
      </ul>
    </section>
  );
}
