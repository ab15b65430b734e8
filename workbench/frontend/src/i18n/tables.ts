/** A group of texts; a key is the dotted path of a text. */
export type TextGroup = { readonly [name: string]: string | TextGroup };

export const languages = ["en", "sv"] as const;
export type Language = (typeof languages)[number];

function merge(a: TextGroup, b: TextGroup): TextGroup {
  const merged = { ...a };
  for (const [name, entry] of Object.entries(b)) {
    const present = merged[name];
    if (present === undefined) {
      merged[name] = entry;
    } else if (typeof present === "object" && typeof entry === "object") {
      merged[name] = merge(present, entry);
    } else {
      throw new Error(`The text "${name}" is defined twice`);
    }
  }
  return merged;
}

function mergeAll(files: Record<string, TextGroup>): TextGroup {
  return Object.values(files).reduce(merge, {});
}

/** Every folder brings its own texts, in `texts/en.ts` and `texts/sv.ts`. */
export const tables: Record<Language, TextGroup> = {
  en: mergeAll(import.meta.glob<TextGroup>("../**/texts/en.ts", { eager: true, import: "default" })),
  sv: mergeAll(import.meta.glob<TextGroup>("../**/texts/sv.ts", { eager: true, import: "default" })),
};
