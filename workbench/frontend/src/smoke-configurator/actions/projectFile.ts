import i18n from "@/i18n";
import { dialogs, type FileFilter, files } from "@/shell";
import { generateQxpfromProject, parseQxpStringToProject } from "@/smoke-project/qxp";
import type { VumoBusConnection } from "@/vumo/client";
import { selectHasUnsavedChanges, useSmokeConfigStore } from "../store";
import { netAddressOf } from "./centralUnit";
import type { OpenState } from "./globalAction";
import { messageOf, toNotes } from "./notes";
import { adoptProject, requireValidProject, showAction } from "./store";

const filters: FileFilter[] = [{ name: "QXP", extensions: ["qxp"] }];

const show = (state: OpenState) => showAction({ type: "openFile", state });

/** Whether the file was written. The bus only gives it the central unit's address. */
export async function saveFile(bus: VumoBusConnection | undefined, saveAs = false): Promise<boolean> {
  const project = requireValidProject();
  if (!project) {
    return false;
  }
  const { currentFilePath, onSaved } = useSmokeConfigStore.getState();
  try {
    const text = generateQxpfromProject(project, netAddressOf(bus)?.split(":")[0]);
    const defaultPath = currentFilePath ?? `${project.settings.projectName}.qxp`;
    const path = saveAs || !currentFilePath ? await dialogs.save({ filters, defaultPath }) : currentFilePath;
    if (path === null) {
      return false;
    }
    await files.writeTextFile(path, text);
    onSaved(path, project);
    return true;
  } catch (failure) {
    console.error(saveAs ? "Save As failed:" : "Save failed:", failure);
    // A native box, since a save on closing may happen over the dialog of another action.
    await dialogs.message(i18n.t("smoke_configurator.save_failed", { error: messageOf(failure) }), {
      title: i18n.t("smoke_configurator.app_title"),
      kind: "error",
    });
    return false;
  }
}

/** Whether the project may be replaced or closed: it is saved, or the user has said to discard it. */
export async function okToDiscard(bus: VumoBusConnection | undefined): Promise<boolean> {
  const store = useSmokeConfigStore.getState();
  if (!selectHasUnsavedChanges(store)) {
    return true;
  }
  const buttons = {
    yes: i18n.t(`smoke_configurator.project_action.${store.currentFilePath ? "save" : "save_as"}`),
    no: i18n.t("common.button.discard"),
    cancel: i18n.t("common.button.cancel"),
  };
  const title = i18n.t("smoke_configurator.app_title");
  const answer = await dialogs.message(i18n.t("smoke_configurator.unsaved_changes"), {
    title,
    kind: "warning",
    buttons,
  });
  if (!Object.values(buttons).includes(answer)) {
    console.error("Unexpected dialog result:", answer);
  }
  return answer === buttons.yes ? saveFile(bus) : answer === buttons.no;
}

/** Opens the project at once, unless something in the file was lost. */
export function loadQxpProject(text: string, filePath?: string): void {
  const messages: string[] = [];
  try {
    const project = parseQxpStringToProject(text, i18n.t, (message) => messages.push(message));
    const onOpen = () => adoptProject(project, filePath);
    if (messages.length > 0) {
      show({ step: "warning", notes: toNotes(messages), onOpen });
    } else {
      onOpen();
    }
  } catch (failure) {
    show({ step: "error", notes: toNotes([...messages, messageOf(failure)]) });
  }
}

export async function openFile(bus: VumoBusConnection | undefined): Promise<void> {
  if (!(await okToDiscard(bus))) {
    return;
  }
  try {
    const path = await dialogs.open({ filters });
    if (path !== null) {
      loadQxpProject(await files.readTextFile(path), path);
    }
  } catch (failure) {
    show({ step: "error", notes: toNotes([messageOf(failure)]) });
  }
}
