import clsx from "clsx";
import type { TFunction } from "i18next";
import { useContext } from "react";
import { useTranslation } from "react-i18next";
import { WORDS_PER_STRING } from "@/vumo/client";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import { currentType, useLatestAnswer, useTypeEnquiry } from "@/vumo/useLatestAnswer";
import { okValue } from "@/vumo/usePolled";
import { Box } from "../drawing/Box";
import { type ElementProps, useNoChildren } from "../formContext";
import styles from "./controls.module.css";
import { unknownText, useParameterString } from "./useBinding";
import { ValueField } from "./ValueField";

/** The characters of the bytes 0x80 to 0x9F in Windows-1252, the bus's character set; every other byte is its own. */
const INDEXED_CHARACTERS = "€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
/** The field's words hold one byte a character and the closing zero byte. */
const HELD_TEXT_LENGTH = 2 * WORDS_PER_STRING - 1;

function isHeldCharacter(character: string): boolean {
  const code = character.codePointAt(0) ?? 0;
  return (code > 0 && code <= 0xff && (code < 0x80 || code > 0x9f)) || INDEXED_CHARACTERS.includes(character);
}

/**
 * Why the unit would hold another text than the one typed, if it would: the server cuts a longer one and writes "?" for
 * a character that the bus cannot carry, and the field would then say that the unit kept another value.
 */
export function textComplaint(text: string, t: TFunction): string | undefined {
  const characters = [...text];
  const foreign = characters.find((character) => !isHeldCharacter(character));
  if (foreign !== undefined) {
    return t("web_dff.text_character", { character: foreign });
  }
  return characters.length > HELD_TEXT_LENGTH ? t("web_dff.text_too_long", { count: HELD_TEXT_LENGTH }) : undefined;
}

function TextEdit({ widget }: ElementProps<"TVSText">) {
  const { t } = useTranslation();
  const { state, write, failure, notRead, report } = useParameterString(widget);
  const value = okValue(state);
  return (
    <Box widget={widget} className={clsx(failure && styles.failed)} {...report}>
      <ValueField
        text={value ?? unknownText(state)}
        hint={failure ?? notRead}
        // The whole text is written, so what is typed may go, but not the mark of an unknown value.
        nothingToWrite={value === undefined ? t("web_dff.value_unknown") : undefined}
        readOnly={widget.CommType === "ctRead"}
        align="left"
        check={(text) => textComplaint(text, t)}
        onEnter={write}
      />
    </Box>
  );
}

export function TextElement({ widget, children }: ElementProps<"TVSText">) {
  return widget.Children.length > 0 ? <Box widget={widget}>{children}</Box> : <TextEdit widget={widget} />;
}

export function VersionElement({ widget }: ElementProps<"TVSVersion">) {
  useNoChildren(widget);
  const unit = useContext(VumoUnitConnectionContext);
  const enquiry = useTypeEnquiry(unit?.busConnection, unit?.unit);
  // The enquiry comes every 10 s; the form's other reads tell sooner that the unit no longer answers, and once they
  // find it back, a type enquired before may be of a unit since swapped, so the enquiry is asked again at once.
  const shown = currentType(enquiry, useLatestAnswer(unit?.busConnection, unit?.unit));
  const { SilentColor = "clRed", NotSilentColor = "clGreen" } = widget;
  return (
    <Box widget={widget} background={shown !== undefined ? NotSilentColor : SilentColor} className={styles.version}>
      {shown}
    </Box>
  );
}
