// @vitest-environment jsdom
import { render } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { RichText } from "./RichText";
import { type TextGroup, tables } from "./tables";

function flatten(group: TextGroup, path: string[] = []): [key: string, text: string][] {
  return Object.entries(group).flatMap(([name, entry]) =>
    typeof entry === "string" ? [[[...path, name].join("."), entry]] : flatten(entry, [...path, name]),
  );
}

function placeholdersByKey(table: TextGroup) {
  return Object.fromEntries(flatten(table).map(([key, text]) => [key, new Set(text.match(/{{.*?}}/g))]));
}

/** Sets the language up as a newly opened window does. */
async function openWindow(browserLanguage: string) {
  vi.stubGlobal("navigator", { languages: [browserLanguage] });
  vi.resetModules();
  return import("./index");
}

afterEach(() => localStorage.clear());

test("both languages have the same keys, with the same placeholders", () => {
  expect(placeholdersByKey(tables.sv)).toEqual(placeholdersByKey(tables.en));
});

test("every key that the code spells out has a text", () => {
  const sources = import.meta.glob<string>(["../**/*.{ts,tsx}", "!**/*.test.*"], {
    eager: true,
    query: "?raw",
    import: "default",
  });
  const used = Object.values(sources).flatMap((source) =>
    [...source.matchAll(/(?:\bt\(\s*|textKey=)"([^"]+)"/g)].map((match) => match[1]),
  );
  const known = new Set(flatten(tables.en).map(([key]) => key));
  expect(used.filter((key) => !known.has(`text.${key}`) && !known.has(`richtext.${key}`))).toEqual([]);
});

test.each([
  ["en-GB", "Settings"],
  ["sv-SE", "Inställningar"],
  ["de-DE", "Inställningar"],
])("a first start in %s shows %s and stores the language", async (language, title) => {
  const { default: i18n } = await openWindow(language);
  expect(i18n.t("settings.title")).toBe(title);
  expect(localStorage.getItem("i18nextLng")).toBe(language);
});

test("the user's choice holds in later windows", async () => {
  await (await openWindow("sv-SE")).changeAppLanguage("en");
  const { default: i18n } = await openWindow("sv-SE");
  expect(i18n.t("settings.title")).toBe("Settings");
});

test("a value is inserted unchanged and never becomes markup", async () => {
  const { default: i18n } = await openWindow("en");
  const device = `<em>A&B's "1/2"</em>`;
  expect(i18n.t("common.vumo.deviceDisplayName.unknownWithDevice", { device })).toBe(`UNKNOWN (${device})`);

  i18n.addResource("en", "richtext", "sample", "<strong>{{device}}</strong>");
  const { container } = render(<RichText textKey="sample" values={{ device }} />);
  expect(container.querySelector("strong")?.textContent).toBe(device);
});
