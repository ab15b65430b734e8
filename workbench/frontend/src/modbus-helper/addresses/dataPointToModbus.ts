import { type DataPoint, getDataPointUnsafe, getParamsForDataPoint } from "@/data-points";
import type { VumoAddr } from "@/vumo/types";
import { isCompleteVumoAddr } from "@/vumo/utils";
import type { VumoDevice } from "@/vumo/VumoDevices";
import { getDataPointCategory, type ValueKey } from "./categories";
import { getFireCellDataPoint, isFireCellKey } from "./fireCells";

export const CENTRAL_UNIT_ID = 60;
/** The central unit keeps each damper module's status word at this register plus the module's unit ID. */
const CACHED_STATUS_REGISTER = 0x100;
const COILS_PER_REGISTER = 16;
const UNIT_IDS_PER_GROUP = 64;
/** Group 61 comes right after group 0. */
const GROUP_OFFSET = 60;
const FUNCTION_CODES = { register: { read: 3, write: 6 }, coil: { read: 1, write: 5 } };

export type ModbusFormat = keyof typeof FUNCTION_CODES;
export type ModbusBase = "0" | "1";

export type ModbusQuery = {
  device: VumoDevice;
  format: ModbusFormat;
  /** Read a damper module's status flags from the central unit's copy. */
  cachedStatus: boolean;
  unitId?: number;
  base?: ModbusBase;
  fireCell?: number;
};

/** In place of a number, a name says why there is none. */
export type ModbusAddress = {
  unitId: number | "missingSlaveAddr";
  readCode: number | undefined;
  writeCode: number | undefined;
  addresses: number[] | "missingSlaveAddr" | "missingFireCell" | "readingFullParamAsCoil" | "missingModbusBase";
  bit: number | "missingFireCell" | "noBitOffsetForFullParam" | "noBitOffsetForCoil";
};

type Location = Pick<ModbusAddress, "unitId" | "addresses" | "bit">;

export function toUnitId(address: Partial<VumoAddr>): number | undefined {
  if (!isCompleteVumoAddr(address)) {
    return undefined;
  }
  return address.group === 0 ? address.station : (address.group - GROUP_OFFSET) * UNIT_IDS_PER_GROUP + address.station;
}

/** As registers counted from 0. */
function locate(key: ValueKey, dataPoint: DataPoint, { cachedStatus, unitId, fireCell }: ModbusQuery): Location {
  const bit = dataPoint.type === "bool" ? dataPoint.param.bit : "noBitOffsetForFullParam";
  if (cachedStatus && dataPoint.type === "bool" && getDataPointCategory(key) === "statusBits") {
    const addresses = unitId === undefined ? "missingSlaveAddr" : [CACHED_STATUS_REGISTER + unitId];
    return { unitId: CENTRAL_UNIT_ID, addresses, bit };
  }
  const ownId = unitId ?? "missingSlaveAddr";
  if (isFireCellKey(key) && fireCell === undefined) {
    return { unitId: ownId, addresses: "missingFireCell", bit: "missingFireCell" };
  }
  return { unitId: ownId, addresses: getParamsForDataPoint(dataPoint), bit };
}

function asCoil(location: Location): Location {
  const { addresses, bit } = location;
  const coil = { ...location, bit: "noBitOffsetForCoil" } as const;
  if (typeof addresses === "string") {
    return coil;
  }
  if (typeof bit === "string") {
    return { ...coil, addresses: "readingFullParamAsCoil" };
  }
  return { ...coil, addresses: addresses.map((register) => register * COILS_PER_REGISTER + bit) };
}

function withBase(addresses: Location["addresses"], base: ModbusBase | undefined): Location["addresses"] {
  if (typeof addresses === "string") {
    return addresses;
  }
  return base === undefined ? "missingModbusBase" : addresses.map((address) => address + Number(base));
}

/** Where and how a Modbus master reaches one value. */
export function dataPointToModbus(key: ValueKey, query: ModbusQuery): ModbusAddress {
  const dataPoint = isFireCellKey(key)
    ? getFireCellDataPoint(key, query.fireCell)
    : getDataPointUnsafe(query.device, key);
  const registers = locate(key, dataPoint, query);
  const location = query.format === "coil" ? asCoil(registers) : registers;
  // No coil holds a whole value, so no function code reaches it.
  const codes = location.addresses === "readingFullParamAsCoil" ? undefined : FUNCTION_CODES[query.format];
  return {
    ...location,
    addresses: withBase(location.addresses, query.base),
    readCode: codes?.read,
    writeCode: dataPoint.vumoWritable ? codes?.write : undefined,
  };
}
