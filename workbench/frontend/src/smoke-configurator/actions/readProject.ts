import i18n from "@/i18n";
import type { VumoBusConnection } from "@/vumo/client";
import { checkCentralUnit, ReadFailure, readUnitProject } from "./centralUnit";
import type { ReadState } from "./globalAction";
import { toNotes } from "./notes";
import { okToDiscard } from "./projectFile";
import { adoptProject, showAction } from "./store";

const show = (state: ReadState) => showAction({ type: "readProject", state });

async function read(bus: VumoBusConnection): Promise<ReadState> {
  const messages: string[] = [];
  try {
    const obstacle = await checkCentralUnit(bus, "smoke_configurator.parse_error");
    if (obstacle) {
      return { step: "failure", notes: toNotes([obstacle]) };
    }
    const { project, configType } = await readUnitProject(bus, (message) => messages.push(message));
    return { step: "success", project, notes: toNotes(messages), configType, onImport: () => adoptProject(project) };
  } catch (failure) {
    console.error("Failed to read config, error:", failure);
    const error = failure instanceof ReadFailure ? failure.message : String(failure);
    messages.push(i18n.t("smoke_configurator.parse_error.generic_error", { error }));
    return { step: "failure", notes: toNotes(messages) };
  }
}

/** Reads the central unit's configuration, and offers it as the window's project. */
export async function readProject(bus: VumoBusConnection): Promise<void> {
  if (await okToDiscard(bus)) {
    show({ step: "ongoing" });
    show(await read(bus));
  }
}
