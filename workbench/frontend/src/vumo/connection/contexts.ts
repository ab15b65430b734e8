import { createContext } from "react";
import { useRequiredContext } from "@/common/useRequiredContext";
import type { VumoBusConnection, VumoServerConnection, VumoUnitConnection } from "../client";
import type { BusConnectionProps, UnitConnectionProps } from "../types";

/** Whether a page talks to the modules of a bus or to one unit. */
export type ConnectionLevel = "bus" | "unit";

export type UnitOrBusConnectionProps =
  { type: "bus"; connection: BusConnectionProps } | { type: "unit"; connection: UnitConnectionProps };

/** The window's one connection, and who may change it. */
export type VumoConnectionState = {
  allowUserConnection: boolean;
  /** Whether the connection dialog is open. */
  connectionRequested: boolean;
  connectionLevel: ConnectionLevel | undefined;
  connectionProps: UnitOrBusConnectionProps | undefined;
  /** Releases the present bus, even if the new connection names the same one. */
  setConnection: (connection: BusConnectionProps | UnitConnectionProps | undefined) => void;
  setConnectionRequested: (requested: boolean) => void;
  setConnectionLevel: (level: ConnectionLevel | undefined) => void;
  setAllowUserConnection: (allow: boolean) => void;
};

export const VumoServerConnectionContext = createContext<VumoServerConnection | undefined>(undefined);
export const VumoBusConnectionContext = createContext<VumoBusConnection | undefined>(undefined);
export const VumoUnitConnectionContext = createContext<VumoUnitConnection | undefined>(undefined);
export const VumoConnectionContext = createContext<VumoConnectionState | undefined>(undefined);

export function useVumoServerConnectionContext(): VumoServerConnection {
  return useRequiredContext(VumoServerConnectionContext, "VumoServerConnectionContext");
}

export function useVumoConnectionContext(): VumoConnectionState {
  return useRequiredContext(VumoConnectionContext, "VumoConnectionContext");
}
