/** A module's address on the bus: group 0 to 63, station 1 to 63. */
export type VumoAddr = { group: number; station: number };

export type VumoUnit = "central" | VumoAddr;

export type MemType = "ram" | "eeprom";

/** The highest parameter number that a telegram can name. */
export const MAX_PARAMETER = 16383;

export const baudrates = [300, 600, 1200, 2400, 4800, 9600, 19200] as const;
export type Baudrate = (typeof baudrates)[number];

/** What the server uses for a serial bus that names no baud rate. */
export const DEFAULT_BAUDRATE: Baudrate = 4800;

export type NetConnectionProps = { type: "net"; socketAddr: string };
export type SerialConnectionProps = { type: "serial"; serialPort: string; baudrate?: Baudrate };
export type BusConnectionProps = NetConnectionProps | SerialConnectionProps;

/** A serial bus has no central unit. */
export type UnitConnectionProps =
  (NetConnectionProps & { vumoUnit: VumoUnit }) | (SerialConnectionProps & { vumoUnit: VumoAddr });

export const communicationErrors = [
  "silent",
  "doubleAddressing",
  "busShorted",
  "vumoNetError",
  "invalidReply",
  "invalidValue",
  "failedSending",
  "networkError",
  "centralUnreachable",
  "unknownCentralVumoAddr",
  "disconnected",
  "vumoServerError",
  "connectionRefused",
] as const;
export type CommunicationError = (typeof communicationErrors)[number];

export type CommunicationResult<T> = { type: "ok"; value: T } | { type: "error"; error: CommunicationError };

/** The central unit's display languages. The position in the list is the language's number in the unit. */
export const korvenLanguages = ["English", "Swedish"] as const;
export type KorvenLanguage = (typeof korvenLanguages)[number];
