// @vitest-environment jsdom
import { afterEach, expect, test } from "vitest";
import type { Baudrate } from "../types";
import { type ConnectionForm, connectionOf, loadForm, storeForm } from "./connectionForm";

const addr = { group: 0, station: 5 };
const net = { type: "net", socketAddr: "10.0.0.5" } as const;
const serial = { type: "serial", serialPort: "COM3", baudrate: 9600 } as const;
const FILLED: ConnectionForm = {
  connectionType: "net",
  socketAddr: "10.0.0.5",
  serialPort: "COM3",
  baudrate: 9600,
  unitType: "module",
  vumoAddr: addr,
};

afterEach(() => localStorage.clear());

test.each<[Partial<ConnectionForm>, "bus" | "unit", unknown]>([
  [{}, "bus", net],
  [{}, "unit", { ...net, vumoUnit: addr }],
  [{ unitType: "central", vumoAddr: {} }, "unit", { ...net, vumoUnit: "central" }],
  [{ unitType: undefined }, "unit", undefined],
  [{ vumoAddr: { group: 0 } }, "unit", undefined],
  [{ socketAddr: "10.0.0" }, "bus", undefined],
  [{ connectionType: "serial" }, "bus", serial],
  [{ connectionType: "serial", unitType: "central" }, "unit", { ...serial, vumoUnit: addr }],
  [{ connectionType: "serial", serialPort: "COM9" }, "bus", undefined],
])("the form with %o at level %s", (fields, level, expected) => {
  expect(connectionOf({ ...FILLED, ...fields }, level, ["COM3"])).toEqual(expected);
});

test("the stored form keeps the fields of the other kind of bus, and a baud rate that it can show", () => {
  storeForm(serial);
  storeForm({ ...serial, baudrate: 38400 as Baudrate });
  storeForm({ ...net, vumoUnit: addr });
  expect(loadForm()).toEqual(FILLED);
});

test.each(["{", '{"connectionType":"radio"}'])("the stored value %s counts as none", (value) => {
  localStorage.setItem("PrevConnectionFormProps", value);
  expect(loadForm()).toEqual({ connectionType: "net", socketAddr: "", baudrate: 4800, vumoAddr: {} });
});
