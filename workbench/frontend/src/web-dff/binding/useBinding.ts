import { useCallback, useContext } from "react";
import type { VumoUnitConnection } from "@/vumo/client";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import type { CommunicationResult, MemType } from "@/vumo/types";
import { type Subscribe, usePolled } from "@/vumo/usePolled";
import { LogContext, useBottomBarReport } from "../formContext";

const DEFAULT_PARAMETER = 1;
const MEMORIES = { mtRam: "ram", mtEEprom: "eeprom" } as const;

/** A value of the window's unit that a control shows and changes. */
export type Binding<T> = {
  /** Nothing until it has been read. */
  state: CommunicationResult<T> | undefined;
  /** Shows the value at once and then the unit's answer. True when the unit now holds the value. */
  write: (value: T) => Promise<boolean>;
};

type Store<T> = (unit: VumoUnitConnection, value: T) => Promise<CommunicationResult<T>>;

function useBinding<T>(subscribe: Subscribe<T>, store: Store<T>): Binding<T> {
  const unit = useContext(VumoUnitConnectionContext);
  const log = useContext(LogContext);
  const [state, setState] = usePolled(unit, subscribe);

  async function write(value: T): Promise<boolean> {
    if (!unit) {
      return false;
    }
    setState({ type: "ok", value });
    try {
      const answer = await store(unit, value);
      setState(answer);
      return answer.type === "ok" && answer.value === value;
    } catch (error) {
      log(`Failed to write: ${error}`);
      setState(undefined);
      return false;
    }
  }
  return { state, write };
}

export function useParameter(memory: MemType, param: number): Binding<number> {
  return useBinding<number>(
    useCallback((unit, listener) => unit.subscribeParameter(memory, param, listener), [memory, param]),
    (unit, value) => unit.setParameter(memory, param, value),
  );
}

/** Two parameters as one number, the high word first. */
export function useParameterPair(memory: MemType, param: number): Binding<number> {
  const high = useParameter(memory, param);
  const low = useParameter(memory, param + 1);
  const state: Binding<number>["state"] =
    high.state?.type === "ok" && low.state?.type === "ok"
      ? { type: "ok", value: high.state.value * 0x10000 + low.state.value }
      : [high.state, low.state].find((word) => word?.type === "error");
  // A new low word under the old high word would be a number that nobody asked for.
  return { state, write: async (value) => (await high.write(value >>> 16)) && low.write(value & 0xffff) };
}

export function useParameterBit(memory: MemType, param: number, bit: number): Binding<boolean> {
  return useBinding<boolean>(
    useCallback((unit, listener) => unit.subscribeBit(memory, param, bit, listener), [memory, param, bit]),
    (unit, value) => unit.setParameterBit(memory, param, bit, value),
  );
}

export function useParameterString(param = DEFAULT_PARAMETER) {
  const binding = useBinding<string>(
    useCallback((unit, listener) => unit.subscribeString("eeprom", param, listener), [param]),
    (unit, value) => unit.setParameterString("eeprom", param, value),
  );
  return { ...binding, report: useBottomBarReport({ memoryType: "mtMemText", startParam: param }) };
}

type MaskedWidget = { MemoryType?: keyof typeof MEMORIES; ParameterNr?: number; ParamMaskStr: string };

/** Where a control reads, and the pointer handlers that tell the bottom bar so. */
export function useLocation({ MemoryType = "mtRam", ParameterNr = DEFAULT_PARAMETER, ParamMaskStr }: MaskedWidget) {
  const report = useBottomBarReport({ memoryType: MemoryType, param: ParameterNr, bitMask: ParamMaskStr });
  return { memory: MEMORIES[MemoryType], param: ParameterNr, report };
}
