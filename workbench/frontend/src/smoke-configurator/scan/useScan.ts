import { useEffect, useState } from "react";
import i18n from "@/i18n";
import { checkIfDefaultConfig } from "@/smoke-project/image";
import type { VumoBusConnection } from "@/vumo/client";
import { eepromReader } from "../actions";
import { evaluateScan, SCAN_DATA_POINTS, type Scan, type ScanStep } from "./evaluateScan";

/** Begins a step's work, and gives the function that abandons it. */
type Work = (bus: VumoBusConnection, pin: string, report: (scan: Scan) => void) => () => void;

function entering(step: ScanStep): Scan {
  return { step, progress: 0, currentAddress: {}, unknownModules: [], unreadAddresses: [] };
}

const checkDefault: Work = (bus, _pin, report) => {
  let wanted = true;
  checkIfDefaultConfig(eepromReader(bus))
    .then((isDefault): ScanStep => (isDefault ? "start" : "notDefaultWarning"))
    .catch((): ScanStep => "checkFailure")
    .then((step) => wanted && report(entering(step)));
  return () => {
    wanted = false;
  };
};

const scanning: Work = (bus, pin, report) => {
  const fail = () => report(entering("failure"));
  const subscription = bus.subscribeAgent((agent, clientId) => {
    try {
      const scan = evaluateScan(agent, clientId, pin, i18n.t);
      report(scan);
      if (scan.step !== "scanning") {
        // At once, or a state that is already on its way could undo the result.
        subscription.unsubscribe();
      }
    } catch (failure) {
      console.error("Failed to evaluate the scan:", failure);
      subscription.unsubscribe("error");
    }
  }, fail);
  subscription.sendCommand({ type: "setActiveDataPoints", activeDataPoints: SCAN_DATA_POINTS });
  return () => subscription.unsubscribe();
};

const WORK: Partial<Record<ScanStep, Work>> = { checkDefault, scanning };

/** The scan dialog's state. The steps that talk to the bus lead on by themselves. */
export function useScan(bus: VumoBusConnection, pin: string) {
  const [scan, setScan] = useState(entering("checkDefault"));
  useEffect(() => WORK[scan.step]?.(bus, pin, setScan), [scan.step, bus, pin]);
  return { ...scan, goTo: (step: ScanStep) => setScan(entering(step)) };
}
