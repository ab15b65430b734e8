import i18next from "i18next";
import LanguageDetector from "i18next-browser-languagedetector";
import { initReactI18next } from "react-i18next";
import { type Language, tables } from "./tables";

export { type Language, languages } from "./tables";

/** The elements that a rich text may hold; any other stands for a component that the page supplies. */
const RICH_TEXT_ELEMENTS = ["br", "strong", "i", "em", "p", "ul", "li"];

// The detector also stores the language, both the one found here and every later choice.
i18next
  .use(LanguageDetector)
  .use(initReactI18next)
  .init({
    resources: tables,
    initAsync: false,
    ns: ["text", "richtext"],
    defaultNS: "text",
    fallbackLng: "sv",
    detection: { order: ["querystring", "localStorage", "navigator"], lookupQuerystring: "lang" },
    interpolation: { escapeValue: false },
    react: { transKeepBasicHtmlNodesFor: RICH_TEXT_ELEMENTS },
  });

/** Switches this window at once; other open windows keep their language until they load again. */
export async function changeAppLanguage(language: Language): Promise<void> {
  await i18next.changeLanguage(language);
}

export default i18next;
