import { createContext } from "react";
import { useRequiredContext } from "@/common/useRequiredContext";
import type { VumoAddr } from "@/vumo/types";
import type { CentralUnit, ModbusDevice } from "../addresses/categories";
import { CENTRAL_UNIT_ID, type ModbusBase, type ModbusFormat } from "../addresses/dataPointToModbus";

export type BitFormat = "bitmask" | "bitNumberBase0" | "bitNumberBase1";

/** What the result page shows, and how. */
export type ResultSettings = {
  centralUnit: CentralUnit;
  device: ModbusDevice;
  address: Partial<VumoAddr>;
  fireCells: number[];
  format: ModbusFormat;
  bitFormat: BitFormat;
  addressFormat: "decimal" | "hex";
  cachedStatus: boolean;
};

export function initialSettings(centralUnit: CentralUnit, device: ModbusDevice): ResultSettings {
  return {
    centralUnit,
    device,
    address: device === "VR2" ? { group: 0, station: CENTRAL_UNIT_ID } : {},
    fireCells: [],
    format: "register",
    bitFormat: "bitNumberBase0",
    addressFormat: "decimal",
    cachedStatus: false,
  };
}

type BaseState = [base: ModbusBase, setBase: (base: ModbusBase) => void];

/** The base belongs to the user's Modbus master and not to a module, so it outlives the result page. */
export const ModbusBaseContext = createContext<BaseState | undefined>(undefined);

export function useModbusBase(): BaseState {
  return useRequiredContext(ModbusBaseContext, "ModbusBaseContext");
}
