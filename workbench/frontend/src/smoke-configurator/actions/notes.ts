import { randomId } from "@/common/utils";
import i18n from "@/i18n";
import type { Note } from "./globalAction";

export function toNotes(messages: string[]): Note[] {
  return messages.map((message) => ({ key: randomId(), message }));
}

export function messageOf(failure: unknown): string {
  return (failure instanceof Error && failure.message) || i18n.t("common.error.unknown");
}
