import { useEffect, useEffectEvent } from "react";
import type { ProjectAction, Shortcut } from "@/smoke-project/model";
import { isActionRunning } from "../actions";

/** There the Command key takes the place of Ctrl. */
const IS_MAC = navigator.platform.startsWith("Mac");

export function shortcutText({ ctrl, shift, alt, key }: Shortcut): string {
  return [ctrl && (IS_MAC ? "⌘" : "Ctrl"), shift && "Shift", alt && "Alt", key].filter(Boolean).join(" + ");
}

function matches({ ctrl = false, shift = false, alt = false, key }: Shortcut, press: KeyboardEvent): boolean {
  const [command, other] = IS_MAC ? [press.metaKey, press.ctrlKey] : [press.ctrlKey, press.metaKey];
  return press.code === `Key${key}` && command === ctrl && !other && press.shiftKey === shift && press.altKey === alt;
}

/** The shortcuts of the enabled actions work anywhere in the window, except while a global action has its dialog up. */
export function useShortcuts(actions: readonly ProjectAction[]): void {
  const onPress = useEffectEvent((press: KeyboardEvent) => {
    const action = actions.find(({ shortcut }) => shortcut && matches(shortcut, press));
    if (action?.handler && !isActionRunning()) {
      press.preventDefault();
      action.handler();
    }
  });
  useEffect(() => {
    const listener = (press: KeyboardEvent) => onPress(press);
    document.addEventListener("keydown", listener);
    return () => document.removeEventListener("keydown", listener);
  }, []);
}
