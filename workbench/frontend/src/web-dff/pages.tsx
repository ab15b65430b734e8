import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { Button } from "@/components";
import { dialogs, ipc, type JsonValue } from "@/shell";
import { useConnection } from "@/vumo/connection";
import type { UnitConnectionProps } from "@/vumo/types";
import { vumoAddrToString } from "@/vumo/utils";
import { useWindowChromeContext } from "@/window-chrome";
import { WebDff } from "./WebDff";
import styles from "./WebDff.module.css";

type FormProps = { dffJson: JsonValue };

function useFormWindow(title: string): void {
  const { setTitle, setIcon } = useWindowChromeContext();
  useEffect(() => {
    setTitle(title);
    setIcon("dff");
  }, [title, setTitle, setIcon]);
}

function FormOfChosenUnit({ dffJson }: FormProps) {
  useConnection("unit", "request");
  return <WebDff dffJson={dffJson} />;
}

/** The window of one unit's form. */
export function PreconfiguredWebDff({ dffJson, connection }: FormProps & { connection: UnitConnectionProps }) {
  const unit = connection.vumoUnit;
  useFormWindow(`${unit === "central" ? "Central" : vumoAddrToString(unit)} - DFF`);
  useConnection("unit", "block", connection);
  return <WebDff dffJson={dffJson} />;
}

/** The window of a form whose unit the user chooses. */
export function ConfigurableWebDff({ dffJson }: FormProps) {
  useFormWindow("DFF");
  return <FormOfChosenUnit dffJson={dffJson} />;
}

/** The base name of a path, as the user chose it. */
function fileName(path: string): string {
  return path.split(/[\\/]/).pop() ?? path;
}

export function DevWebDff() {
  const { t } = useTranslation();
  const [dffJson, setDffJson] = useState<JsonValue>();
  const [failure, setFailure] = useState<string>();

  async function chooseForm() {
    const file = await dialogs.open();
    setDffJson(undefined);
    setFailure(undefined);
    if (file === null) {
      return;
    }
    try {
      setDffJson(await ipc.get_dff_json(file));
    } catch (error) {
      const reason = error instanceof Error ? error.message : String(error);
      console.error(`Failed to open the form ${file}: ${reason}`);
      setFailure(t("web_dff.cannot_open", { file: fileName(file), reason }));
    }
  }

  return (
    <div className={styles.devPage}>
      <Button onClick={() => chooseForm().catch((error) => setFailure(String(error)))}>
        {t("web_dff.open_dff")}...
      </Button>
      {failure && (
        <p role="alert" className={styles.failure}>
          {failure}
        </p>
      )}
      {dffJson !== undefined && <FormOfChosenUnit dffJson={dffJson} />}
    </div>
  );
}
