export {
  type ConnectionLevel,
  type UnitOrBusConnectionProps,
  useVumoConnectionContext,
  useVumoServerConnectionContext,
  VumoBusConnectionContext,
  VumoServerConnectionContext,
  VumoUnitConnectionContext,
} from "./contexts";
export { type ConnectionMode, useConnection } from "./useConnection";
export { VumoConnectionDialog } from "./VumoConnectionDialog";
export { VumoConnectionIndicator } from "./VumoConnectionIndicator";
export { VumoConnectionProvider } from "./VumoConnectionProvider";
