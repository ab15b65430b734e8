import clsx from "clsx";
import { type ReactNode, useMemo } from "react";
import { useTranslation } from "react-i18next";
import { okValue } from "@/vumo/usePolled";
import { Box } from "../drawing/Box";
import type { ElementProps } from "../formContext";
import styles from "./controls.module.css";
import { type EditWidget, NumberFormat } from "./numberFormat";
import { type Binding, unknownText, useLocation, useParameter, useParameterPair } from "./useBinding";
import { ValueField } from "./ValueField";

type NumberEditProps = { widget: EditWidget; binding: Binding<number>; children?: ReactNode };

function NumberEdit({ widget, binding, children, ...report }: NumberEditProps) {
  const { state, failure, notRead } = binding;
  const { t } = useTranslation();
  const format = useMemo(() => new NumberFormat(widget), [widget]);
  const param = okValue(state);
  const silentColor = state?.type === "error" ? widget.SilentColor : undefined;

  function writeText(text: string) {
    if (param === undefined) {
      return;
    }
    // The bits around the mask go back as the unit holds them now, which the last poll need not tell.
    if (format.keepsOtherBits) {
      binding.change((held) => format.encode(text, held));
      return;
    }
    const encoded = format.encode(text, param);
    if (encoded !== undefined) {
      binding.write(encoded);
    }
  }

  return (
    <Box
      widget={widget}
      background={silentColor ?? (param === undefined ? undefined : format.rangeColor(param))}
      className={clsx(failure && styles.failed)}
      {...report}
    >
      <ValueField
        text={param === undefined ? unknownText(state) : format.text(param)}
        hint={failure ?? notRead}
        readOnly={widget.CommType === "ctRead"}
        align="right"
        accept={(typed) => format.accept(typed)}
        // The bits outside the mask must be known, since the whole parameter is written.
        nothingToWrite={param === undefined ? t("web_dff.value_unknown") : undefined}
        dropsRefusedText={param === undefined}
        check={(text) => (param === undefined ? t("web_dff.value_unknown") : format.check(text))}
        onEnter={writeText}
      />
      {widget.Children.length > 0 && <div className={styles.overlay}>{children}</div>}
    </Box>
  );
}

export function EditElement(props: ElementProps<"TVSEdit">) {
  const { memory, param, report } = useLocation(props.widget);
  return <NumberEdit {...props} {...report} binding={useParameter(memory, param)} />;
}

export function Edit32Element(props: ElementProps<"TVSEdit32">) {
  const { memory, param, report } = useLocation(props.widget, 2);
  return <NumberEdit {...props} {...report} binding={useParameterPair(memory, param)} />;
}
