import type { Note } from "../../notes";

/** How the parts of the reader speak to the user. */
export type Report = {
  note: Note;
  /** The error to throw when the file cannot be opened. */
  failure: (...text: Parameters<Note>) => Error;
};
