import { PIN_REGEX } from "@/smoke-project/model";

/** The smallest useful image: damper 1 of module 00:01 in fire cell 1. `pin` is the central unit's default PIN. */
export function exampleCfg(pin: string): string {
  const settings = "P0042 001E 0000 P0045 0000 0005";
  const header = `
    P0100 CFDA 0101 0082 0220 0000 ${PIN_REGEX.test(pin) ? pin : "0000"} 0000 0000
    536D 6F6B 6520 436F 6E74 726F 6C00 0000`;
  const damperAlarmPoint = `
    DA01 0001 0001 0000 0000 0000 0000 0000
    0000 0000 0000 0000 0000 0000 0000 0000
    4461 6D70 6572 2031 0000 0000 0000 0000
    0000 0000 0000 0000 0000 0000 0000 0000`;
  const exercise = `
    FE01 000C 0000 0055 0000 0000 0000 0000
    4669 7265 2043 656C 6C20 3100 0000 0000`;
  const endOfList = "0000";
  return [settings, header, damperAlarmPoint, exercise, endOfList].join("\n");
}
