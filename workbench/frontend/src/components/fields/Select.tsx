import {
  FloatingFocusManager,
  useClick,
  useDismiss,
  useInteractions,
  useListNavigation,
  useRole,
  useTypeahead,
} from "@floating-ui/react";
import clsx from "clsx";
import { type KeyboardEvent, type ReactNode, useId, useRef, useState } from "react";
import { FloatingPortal } from "../floating/OverlayLayer";
import { useDropdown } from "../floating/useDropdown";
import { Icons } from "../Icons";
import { Field, type FieldTone } from "./Field";
import styles from "./fields.module.css";

const NO_BREAK_SPACE = "\u00a0";

export type SelectOption<T> = {
  label: string;
  /** A shorter text for the closed field. */
  title?: string;
  value: T;
};

type SelectProps<T> = {
  options: readonly SelectOption<T>[];
  value: T | undefined;
  /** Also called when the present option is chosen again. */
  onChange: (value: T) => void;
  label?: ReactNode;
  placeholder?: string;
  compact?: boolean;
  /** A CSS padding in place of the room above the field. */
  customSpacing?: string;
  disabled?: boolean;
  overflowShade?: boolean;
  id?: string;
  className?: string;
};

/** The open state of a select's list, and everything that mouse and keys do to it. */
function useOptionList(labels: string[], selectedIndex: number | null, onChoose: (index: number) => void) {
  const [open, setOpen] = useState(false);
  const [activeIndex, setActiveIndex] = useState<number | null>(null);
  const floating = useDropdown(open, setOpen);
  const items = useRef<(HTMLElement | null)[]>([]);
  const labelsRef = useRef(labels);
  labelsRef.current = labels;
  const typing = useRef(false);

  const { context } = floating;
  const interactions = useInteractions([
    useClick(context, { event: "mousedown" }),
    useDismiss(context),
    useRole(context, { role: "select" }),
    useListNavigation(context, { listRef: items, activeIndex, selectedIndex, onNavigate: setActiveIndex }),
    useTypeahead(context, {
      listRef: labelsRef,
      activeIndex,
      selectedIndex,
      onMatch: open ? setActiveIndex : onChoose,
      onTypingChange: (isTyping) => {
        typing.current = isTyping;
      },
    }),
  ]);

  function getOptionProps(index: number) {
    const choose = () => {
      onChoose(index);
      setOpen(false);
    };
    const active = index === activeIndex;
    return interactions.getItemProps({
      ref: (element: HTMLElement | null) => {
        items.current[index] = element;
      },
      active,
      selected: index === selectedIndex,
      tabIndex: active ? 0 : -1,
      onClick: choose,
      onKeyDown: (event: KeyboardEvent) => {
        if (event.key === "Enter" || (event.key === " " && !typing.current)) {
          event.preventDefault();
          choose();
        }
      },
    });
  }

  return { open, ...floating, ...interactions, getOptionProps };
}

export function Select<const T>(props: SelectProps<T>) {
  const { options, value, onChange, placeholder, disabled, overflowShade = true } = props;
  const ownId = useId();
  const id = props.id ?? ownId;
  const chosen = options.find((option) => option.value === value);
  const list = useOptionList(
    options.map((option) => option.label),
    chosen ? options.indexOf(chosen) : null,
    (index) => {
      const option = options[index];
      if (option) {
        onChange(option.value);
      }
    },
  );
  const enabledTone: FieldTone = list.open ? "primary" : "normal";

  return (
    <Field
      id={id}
      label={props.label}
      floated={Boolean(chosen || placeholder)}
      tone={disabled ? "disabled" : enabledTone}
      compact={props.compact}
      className={props.className}
      style={{ padding: props.customSpacing }}
    >
      <button
        ref={list.refs.setReference}
        type="button"
        disabled={disabled}
        className={clsx(styles.box, styles.wide, styles.select, disabled && styles.disabled)}
        {...list.getReferenceProps()}
        id={id}
      >
        <span className={clsx(styles.text, overflowShade && styles.shaded, !chosen && styles.placeholder)}>
          {chosen?.title ?? chosen?.label ?? placeholder ?? NO_BREAK_SPACE}
        </span>
        <Icons.ExpandDown size={16} />
      </button>
      {list.open && !disabled && (
        <FloatingPortal>
          <FloatingFocusManager context={list.context} modal={false}>
            <div
              ref={list.refs.setFloating}
              className={clsx(styles.dropdown, styles.options)}
              style={list.floatingStyles}
              {...list.getFloatingProps()}
            >
              {options.map((option, index) => (
                // biome-ignore lint/suspicious/noArrayIndexKey: a value may be anything, and labels may repeat
                <div key={index} className={styles.option} {...list.getOptionProps(index)}>
                  {option.label}
                </div>
              ))}
            </div>
          </FloatingFocusManager>
        </FloatingPortal>
      )}
    </Field>
  );
}
