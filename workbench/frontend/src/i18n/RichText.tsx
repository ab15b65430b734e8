import type { ReactElement } from "react";
import { Trans } from "react-i18next";

type RichTextProps = {
  /** A key of the namespace "richtext". */
  textKey: string;
  values?: Record<string, unknown>;
  /** What the text's own elements, such as `<email/>`, stand for. */
  components?: Record<string, ReactElement>;
};

/** A text with markup. Only the text itself is markup: its values are shown as they are. */
export function RichText({ textKey, values, components }: RichTextProps) {
  return (
    <Trans
      ns="richtext"
      i18nKey={textKey}
      values={values}
      components={components}
      tOptions={{ interpolation: { escapeValue: true } }}
      shouldUnescape
    />
  );
}
