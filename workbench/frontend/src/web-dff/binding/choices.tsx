import clsx from "clsx";
import { useId } from "react";
import { BareCheckbox, BareRadio } from "@/components";
import { okValue } from "@/vumo/usePolled";
import type { Color, Widget } from "../document/widgets";
import { Box } from "../drawing/Box";
import { Frame } from "../drawing/frames";
import { type ElementProps, useIssue } from "../formContext";
import styles from "./controls.module.css";
import { maskBits, maskParam, parseMask, unmaskParam } from "./masks";
import { type Binding, useLocation, useParameter, useParameterBit } from "./useBinding";

function checkboxLook(
  widget: Widget<"TVSCheckbox">,
  state: Binding<boolean>["state"],
): { caption?: string; color?: Color } {
  if (state?.type !== "ok") {
    return { caption: widget.Caption, color: state && widget.SilentColor };
  }
  const caption = (state.value ? widget.ActiveCaption : widget.PassiveCaption) ?? widget.Caption;
  const color = state.value ? widget.ActiveColor : widget.PassiveColor;
  return { caption, color: widget.ActiveColor === widget.PassiveColor ? undefined : color };
}

export function CheckboxElement({ widget, children }: ElementProps<"TVSCheckbox">) {
  const { memory, param, report } = useLocation(widget);
  const bits = maskBits(parseMask(widget.ParamMaskStr), 16);
  useIssue(widget, bits.length > 1 && "Multiple bit bitmask used in useParameterBit");
  useIssue(widget, bits.length === 0 && "Empty bitmask used in useParameterBit");
  const { state, write, failure, notRead } = useParameterBit(memory, param, bits[0] ?? 0);
  const shown = bits.length > 0 ? state : undefined;
  const { caption, color } = checkboxLook(widget, shown);
  return (
    <Box widget={widget} background={color} className={clsx(failure && styles.failed)} {...report}>
      {/* biome-ignore lint/a11y/noLabelWithoutControl: BareCheckbox is the input */}
      <label
        className={styles.choice}
        data-box-last={widget.Alignment === "taLeftJustify"}
        title={failure ?? (shown ? notRead : undefined)}
      >
        <BareCheckbox
          currentColorOnChecked
          checked={okValue(shown) ?? false}
          data-unknown={shown?.type === "error"}
          disabled={widget.CommType === "ctRead" || bits.length === 0}
          onChange={(event) => write(event.target.checked)}
        />
        {caption}
      </label>
      {children}
    </Box>
  );
}

export function RadioGroupElement({ widget, children }: ElementProps<"TVSRadioGroup">) {
  const { memory, param, report } = useLocation(widget);
  const { state, change, failure, notRead } = useParameter(memory, param);
  const groupName = useId();
  const mask = parseMask(widget.ParamMaskStr);
  const word = okValue(state);
  const options = widget["Items.Strings"].map((title, index) => ({
    id: index,
    title,
    value: Number(widget["Values.Strings"][index]),
  }));
  const columns = Math.max(Math.floor(widget.Columns ?? 1), 1);
  const grid = `repeat(${Math.ceil(options.length / columns)}, 1fr) / repeat(${columns}, 1fr)`;
  return (
    <Box widget={widget} title={failure ?? notRead} className={clsx(failure && styles.failed)} {...report}>
      {children}
      <Frame caption={widget.Caption}>
        <div className={styles.options} style={{ gridTemplate: grid }}>
          {options.map(({ id, title, value }) => (
            // biome-ignore lint/a11y/noLabelWithoutControl: BareRadio is the input
            <label key={id} className={styles.choice}>
              <BareRadio
                currentColorOnChecked
                name={groupName}
                checked={word !== undefined && maskParam(word, mask, 16) === value}
                data-unknown={state?.type === "error"}
                // A choice is scattered into the bits around it, which must be known; the group's hint says why not.
                disabled={Number.isNaN(value) || word === undefined}
                onChange={() => word !== undefined && change((held) => unmaskParam(value, held, mask, 16))}
              />
              {title}
            </label>
          ))}
        </div>
      </Frame>
    </Box>
  );
}
