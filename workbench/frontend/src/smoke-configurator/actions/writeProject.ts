import type { Project } from "@/smoke-project/model";
import type { VumoBusConnection } from "@/vumo/client";
import { checkCentralUnit, compileScript, netAddressOf, uploadScript } from "./centralUnit";
import type { WriteState } from "./globalAction";
import { messageOf } from "./notes";
import { isActionRunning, onClose, requireValidProject, showAction } from "./store";

/** The server reports every word; the bar is redrawn this many times. */
const PROGRESS_STEPS = 200;

const show = (state: WriteState) => showAction({ type: "writeProject", state });

async function transfer(bus: VumoBusConnection, cfgText: string) {
  let shown = 0;
  show({ step: "ongoing", progress: 0 });
  return uploadScript(bus, cfgText, (progress) => {
    if (Math.floor(progress * PROGRESS_STEPS) > shown) {
      shown = Math.floor(progress * PROGRESS_STEPS);
      show({ step: "ongoing", progress });
    }
  });
}

/**
 * Asks the unit again before each try: another may have taken its place while the confirmation was open or since the
 * last try failed, and nothing tells the server that a VR2's image does not belong there.
 */
async function upload(bus: VumoBusConnection, cfgText: string): Promise<void> {
  const retry = () => upload(bus, cfgText);
  show({ step: "ongoing", progress: 0 });
  const obstacle = await checkCentralUnit(bus, "smoke_configurator.transfer.error").catch(messageOf);
  if (obstacle) {
    show({ step: "beforeWritefailure", error: obstacle, onRetry: retry });
    return;
  }
  const result = await transfer(bus, cfgText);
  if (result === "completed") {
    show({ step: "success" });
  } else {
    show({ step: "writeFailure", ...result, bus: bus.busConnection, onRetry: retry, onCancel: onClose });
  }
}

function prepare(bus: VumoBusConnection, project: Project): WriteState {
  try {
    const cfgText = compileScript(project);
    const socketAddr = netAddressOf(bus) ?? "";
    return { step: "confirm", socketAddr, onConfirm: () => upload(bus, cfgText), onCancel: onClose };
  } catch (failure) {
    console.error("Failed to compile config. Error: ", failure);
    return { step: "beforeWritefailure", error: messageOf(failure) };
  }
}

/** Checks the project and the central unit, and asks for the confirmation that starts the upload. */
export async function writeProject(bus: VumoBusConnection): Promise<void> {
  if (!requireValidProject()) {
    return;
  }
  const obstacle = await checkCentralUnit(bus, "smoke_configurator.transfer.error").catch(messageOf);
  // No dialog covered the window while the unit was asked: the user may have edited on, or begun something else.
  const project = isActionRunning() ? undefined : requireValidProject();
  if (project) {
    show(obstacle ? { step: "beforeWritefailure", error: obstacle } : prepare(bus, project));
  }
}
