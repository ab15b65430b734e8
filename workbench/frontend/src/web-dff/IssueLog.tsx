import { useCallback, useEffect, useRef, useState } from "react";
import { clockTime } from "@/common/utils";
import { ButtonClose } from "@/components";
import type { Log } from "./document/parseNode";
import styles from "./WebDff.module.css";

const MAX_ENTRIES = 200;

type Issue = { id: number; message: string; time: Date };

/** The latest problems of one form, and a function, which never changes, to add one. */
export function useIssueLog(): [Issue[], Log] {
  const [issues, setIssues] = useState<Issue[]>([]);
  const nextId = useRef(0);
  const log = useCallback((message: string) => {
    const issue = { id: nextId.current++, message, time: new Date() };
    setIssues((earlier) => [...earlier, issue].slice(-MAX_ENTRIES));
  }, []);
  return [issues, log];
}

export function IssueLogView({ issues, onClose }: { issues: Issue[]; onClose: () => void }) {
  const list = useRef<HTMLOListElement>(null);
  useEffect(() => {
    list.current?.children[issues.length - 1]?.scrollIntoView();
  }, [issues]);
  return (
    <div className={styles.log} role="log">
      <ButtonClose className={styles.closeLog} onClick={onClose} />
      <ol ref={list}>
        {issues.map(({ id, time, message }) => (
          <li key={id}>
            <span className={styles.time}>[{clockTime(time)}]</span> {message}
          </li>
        ))}
      </ol>
    </div>
  );
}
