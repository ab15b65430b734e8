import { createContext, type ReactNode, useContext, useEffect } from "react";
import type { Log } from "./document/parseNode";
import type { TWidget, Widget } from "./document/widgets";

/** What the bottom bar tells about the control under the pointer. */
export type DisplayParam =
  | { memoryType: "mtRam" | "mtEEprom"; param: number; bitMask: string }
  | { memoryType: "mtMemText"; startParam: number };

/** Every element gets its widget, and that widget's children ready to be placed. */
export type ElementProps<Type extends TWidget["Type"]> = { widget: Widget<Type>; children?: ReactNode };

export const LogContext = createContext<Log>(console.warn);
/** Opens the issue log; absent while that is empty. */
export const OpenLogContext = createContext<(() => void) | undefined>(undefined);
/** Absent where there is no bottom bar. */
export const DisplayParamContext = createContext<((param: DisplayParam | undefined) => void) | undefined>(undefined);

/** Logs a problem when the element appears, and not each time that it is drawn. */
export function useIssue(message: string | false | undefined): void {
  const log = useContext(LogContext);
  useEffect(() => {
    if (message) {
      log(message);
    }
  }, [message, log]);
}

/** For the kinds that do not draw their children. */
export function useNoChildren({ Type, Name, Children }: Widget<"TImage" | "TVSVersion">): void {
  useIssue(Children.length > 0 && `Children not impelemented for ${Type} ${inParentheses(Name)}`);
}

export function inParentheses(name = ""): string {
  return `(${name})`;
}

/** Pointer handlers that show `param` in the bottom bar. */
export function useBottomBarReport(param: DisplayParam) {
  const show = useContext(DisplayParamContext);
  return { onPointerEnter: () => show?.(param), onPointerLeave: () => show?.(undefined) };
}
