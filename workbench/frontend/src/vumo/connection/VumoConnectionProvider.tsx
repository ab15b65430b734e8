import { type ReactNode, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { onWillClose } from "@/window-chrome/closingGuard";
import { VumoBusConnection, type VumoServerConnection, type VumoUnitConnection } from "../client";
import type { BusConnectionProps, UnitConnectionProps } from "../types";
import { storeForm } from "./connectionForm";
import {
  type ConnectionLevel,
  type UnitOrBusConnectionProps,
  useVumoServerConnectionContext,
  VumoBusConnectionContext,
  VumoConnectionContext,
  VumoUnitConnectionContext,
} from "./contexts";

type OpenConnection = { props: UnitOrBusConnectionProps; bus: VumoBusConnection; unit?: VumoUnitConnection };

function connect(server: VumoServerConnection, connection: BusConnectionProps | UnitConnectionProps): OpenConnection {
  if (!("vumoUnit" in connection)) {
    return { props: { type: "bus", connection }, bus: new VumoBusConnection(server, connection) };
  }
  const { vumoUnit, ...busProps } = connection;
  const bus = new VumoBusConnection(server, busProps);
  return { props: { type: "unit", connection }, bus, unit: bus.toUnitConnection(vumoUnit) };
}

/** Gives the function that releases the bus. Until the server has been told, closing the window waits for it. */
function hold(bus: VumoBusConnection): () => void {
  const stopListening = onWillClose(() => bus.disconnect());
  return () => bus.disconnect().then(stopListening);
}

export function VumoConnectionProvider({ children }: { children?: ReactNode }) {
  const server = useVumoServerConnectionContext();
  const [allowUserConnection, setAllowUserConnection] = useState(false);
  const [connectionRequested, setConnectionRequested] = useState(false);
  const [connectionLevel, setConnectionLevel] = useState<ConnectionLevel>();
  const [current, setCurrent] = useState<OpenConnection>();
  const release = useRef<() => void>(undefined);

  const setConnection = useCallback(
    (connection: BusConnectionProps | UnitConnectionProps | undefined) => {
      release.current?.();
      const next = connection && connect(server, connection);
      release.current = next && hold(next.bus);
      setCurrent(next);
      if (next) {
        setConnectionRequested(false);
        setConnectionLevel(next.props.type);
      }
    },
    [server],
  );

  const connectionProps = current?.props.type === connectionLevel ? current?.props : undefined;
  const state = useMemo(
    () => ({
      allowUserConnection,
      connectionRequested,
      connectionLevel,
      connectionProps,
      setConnection,
      setConnectionRequested,
      setConnectionLevel,
      setAllowUserConnection,
    }),
    [allowUserConnection, connectionRequested, connectionLevel, connectionProps, setConnection],
  );

  useEffect(() => {
    if (connectionProps) {
      storeForm(connectionProps.connection);
    }
  }, [connectionProps]);

  return (
    <VumoConnectionContext value={state}>
      <VumoBusConnectionContext value={current?.bus}>
        <VumoUnitConnectionContext value={current?.unit}>{children}</VumoUnitConnectionContext>
      </VumoBusConnectionContext>
    </VumoConnectionContext>
  );
}
