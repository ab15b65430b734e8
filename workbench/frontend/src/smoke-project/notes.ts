import type { TFunction } from "i18next";

/** Reports something that a reader could not carry over: the name of a `parse_error` text, and its values. */
export type Note = (name: string, values?: Record<string, string | number>) => void;

export function parseErrorText(t: TFunction, ...[name, values]: Parameters<Note>): string {
  return t(`smoke_configurator.parse_error.${name}`, { ...values });
}

/** Fire cells whose function test a project cannot express; they get the default schedule. */
export class ReplacedSchedules {
  /** Tested by each module's own timer. */
  readonly local: number[] = [];
  readonly invalid: number[] = [];

  report(note: Note): void {
    if (this.local.length > 0) {
      note("local_function_test", { firecells: this.local.join(",") });
    }
    if (this.invalid.length > 0) {
      note("invalid_function_test", { firecells: this.invalid.join(",") });
    }
  }
}
