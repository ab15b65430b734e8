import clsx from "clsx";
import type { Note } from "../actions";
import styles from "./dialogs.module.css";

export function NoteList({ notes, bullets = notes.length > 1 }: { notes: Note[]; bullets?: boolean }) {
  return (
    <ul className={clsx(styles.notes, bullets && styles.bullets)}>
      {notes.map(({ key, message }) => (
        <li key={key}>{message}</li>
      ))}
    </ul>
  );
}
