import { createContext, type Dispatch, type ReactNode, type SetStateAction, useContext, useEffect } from "react";
import type { Log } from "./document/parseNode";
import type { TWidget, Widget } from "./document/widgets";

/** What the bottom bar tells about the control under the pointer. */
export type DisplayParam =
  | { memoryType: "mtRam" | "mtEEprom"; param: number; bitMask: string }
  | { memoryType: "mtMemText"; startParam: number };

/** Every element gets its widget, and that widget's children ready to be placed. */
export type ElementProps<Type extends TWidget["Type"]> = { widget: Widget<Type>; children?: ReactNode };

export const LogContext = createContext<Log>(console.warn);
/** Logs a widget's drawing issue. */
export type LogIssue = (widget: object, message: string) => void;
export const IssueContext = createContext<LogIssue>((_, message) => console.warn(message));

/**
 * Logs each issue of a widget once for the form. An element logs its issues when it appears, and the elements of a
 * tab appear each time that the tab is shown: logging them again would push other entries out of the log.
 */
export function onceForEachWidget(log: Log): LogIssue {
  const logged = new WeakMap<object, Set<string>>();
  return (widget, message) => {
    const messages = logged.get(widget) ?? new Set<string>();
    if (!messages.has(message)) {
      logged.set(widget, messages.add(message));
      log(message);
    }
  };
}

/** Opens the issue log; absent while that is empty. */
export const OpenLogContext = createContext<(() => void) | undefined>(undefined);
/** Why a control's write failed; each failure is an object of its own, so that a control can take back only its own. */
export type WriteFailure = { text: string };
/**
 * Tells the bottom bar how the latest write went: why it failed, or nothing once one has succeeded. Given a function,
 * it changes what the bar shows, as a control does whose failure a read has since contradicted.
 */
export const WriteOutcomeContext = createContext<Dispatch<SetStateAction<WriteFailure | undefined>> | undefined>(
  undefined,
);
/** Absent where there is no bottom bar. */
export const DisplayParamContext = createContext<((param: DisplayParam | undefined) => void) | undefined>(undefined);

/** Logs a problem of the widget when its element first appears, and not each time that it is drawn. */
export function useIssue(widget: object, message: string | false | undefined): void {
  const logIssue = useContext(IssueContext);
  useEffect(() => {
    if (message) {
      logIssue(widget, message);
    }
  }, [widget, message, logIssue]);
}

/** For the kinds that do not draw their children. */
export function useNoChildren(widget: Widget<"TImage" | "TVSVersion">): void {
  const { Type, Name, Children } = widget;
  useIssue(widget, Children.length > 0 && `Children not impelemented for ${Type} ${inParentheses(Name)}`);
}

export function inParentheses(name = ""): string {
  return `(${name})`;
}

/** Pointer handlers that show `param` in the bottom bar. */
export function useBottomBarReport(param: DisplayParam) {
  const show = useContext(DisplayParamContext);
  return { onPointerEnter: () => show?.(param), onPointerLeave: () => show?.(undefined) };
}
