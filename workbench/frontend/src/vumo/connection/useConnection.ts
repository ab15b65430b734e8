import { useContext, useEffect, useEffectEvent, useState } from "react";
import type { VumoBusConnection, VumoUnitConnection } from "../client";
import type { BusConnectionProps, UnitConnectionProps } from "../types";
import {
  type ConnectionLevel,
  useVumoConnectionContext,
  VumoBusConnectionContext,
  VumoUnitConnectionContext,
} from "./contexts";

/** The user may choose the connection, is asked to at once, or may not. */
export type ConnectionMode = "allow" | "request" | "block";

/**
 * Declares what the page needs, and gives the window's connection while there is one. Only one component of a window
 * may use it; when that goes away the bus is released. A given `connection` is made at once.
 */
export function useConnection(
  level: "bus",
  mode: ConnectionMode,
  connection?: BusConnectionProps,
): VumoBusConnection | undefined;
export function useConnection(
  level: "unit",
  mode: ConnectionMode,
  connection?: UnitConnectionProps,
): VumoUnitConnection | undefined;
export function useConnection(level: ConnectionLevel, mode: ConnectionMode, connection?: BusConnectionProps) {
  const state = useVumoConnectionContext();
  const bus = useContext(VumoBusConnectionContext);
  const unit = useContext(VumoUnitConnectionContext);
  const [declared, setDeclared] = useState(false);

  const declare = useEffectEvent(() => {
    setDeclared(true);
    state.setConnectionLevel(level);
    state.setConnection(connection);
    state.setAllowUserConnection(mode !== "block");
    if (mode !== "allow") {
      state.setConnectionRequested(mode === "request");
    }
    return () => {
      state.setConnectionLevel(undefined);
      state.setConnection(undefined);
      state.setAllowUserConnection(false);
      state.setConnectionRequested(false);
    };
  });
  // biome-ignore lint/correctness/useExhaustiveDependencies: an equal connection in a new object must not reconnect
  useEffect(() => declare(), [JSON.stringify(connection)]);

  // A page's first render may still see the bus of the page before it, which is about to be released.
  const current = level === "bus" ? bus : unit;
  return declared ? current : undefined;
}
