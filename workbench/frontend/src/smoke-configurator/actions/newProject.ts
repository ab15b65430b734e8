import { getProductSettings } from "@/shell";
import type { VumoBusConnection } from "@/vumo/client";
import { useSmokeConfigStore } from "../store";
import { okToDiscard } from "./projectFile";
import { adoptProject, showAction } from "./store";

export async function newBlankProject(bus: VumoBusConnection | undefined): Promise<void> {
  const { defaultPin } = await getProductSettings();
  if (await okToDiscard(bus)) {
    useSmokeConfigStore.getState().newEmptyProject(defaultPin);
  }
}

/** Opens the dialog that makes a project of the modules on the bus. */
export async function scanBus(busConnection: VumoBusConnection): Promise<void> {
  const { defaultPin } = await getProductSettings();
  if (await okToDiscard(busConnection)) {
    showAction({ type: "scan", state: { busConnection, defaultPin, onImport: (project) => adoptProject(project) } });
  }
}
