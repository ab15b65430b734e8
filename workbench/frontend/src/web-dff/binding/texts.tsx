import clsx from "clsx";
import { useContext } from "react";
import { useTranslation } from "react-i18next";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import { currentType, useLatestAnswer, useTypeEnquiry } from "@/vumo/useLatestAnswer";
import { okValue } from "@/vumo/usePolled";
import { Box } from "../drawing/Box";
import { type ElementProps, useNoChildren } from "../formContext";
import styles from "./controls.module.css";
import { unknownText, useParameterString } from "./useBinding";
import { ValueField } from "./ValueField";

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
