import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import type { JsonValue } from "@/shell";
import { DffForm } from "./DffForm";
import { parseNode } from "./document/parseNode";
import type { TWidget } from "./document/widgets";
import { IssueLogView, useIssueLog } from "./IssueLog";
import styles from "./WebDff.module.css";

/** A form's document as a live form of the window's unit. */
export function WebDff({ dffJson }: { dffJson: JsonValue }) {
  const { t } = useTranslation();
  const [issues, log] = useIssueLog();
  const [root, setRoot] = useState<TWidget>();
  const [logOpen, setLogOpen] = useState(false);
  useEffect(() => setRoot(parseNode(dffJson, log)), [dffJson, log]);

  if (!root) {
    return <p className={styles.loading}>{t("web_dff.loading")}...</p>;
  }
  return (
    <div className={styles.page}>
      <div className={styles.form} hidden={logOpen}>
        <DffForm root={root} log={log} openLog={issues.length > 0 ? () => setLogOpen(true) : undefined} />
      </div>
      {logOpen && <IssueLogView issues={issues} onClose={() => setLogOpen(false)} />}
    </div>
  );
}
