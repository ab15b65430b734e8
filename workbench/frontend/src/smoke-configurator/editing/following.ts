import { useEffect } from "react";
import { type Module, sortModulesByAddress } from "@/smoke-project/model";
import {
  type ProjectChangeEvent,
  selectActiveError,
  selectChangeEvent,
  selectModules,
  useSmokeConfigStore,
} from "../store";
import { isShown } from "./sections";
import { moduleOfEvent, targetOfError, targetOfEvent } from "./targets";
import { reveal, setFilter, setNewModules, useViewStore } from "./viewStore";

function shownOf(modules: Module[]): Module[] {
  const { filter } = useViewStore.getState();
  return sortModulesByAddress(modules.filter((module) => isShown(module, filter)));
}

function followChange(event: ProjectChangeEvent, before: Module[], after: Module[], openSidePanel: () => void): void {
  const moduleId = moduleOfEvent(event);
  const module = after.find(({ id }) => id === moduleId);
  if (module && !isShown(module, useViewStore.getState().filter)) {
    setFilter("all");
  }
  if (event.type === "modulesAdded") {
    setNewModules(event.moduleIds);
  }
  const target = targetOfEvent(event, { before: shownOf(before), after: shownOf(after) });
  if (target) {
    if (!target.moduleId) {
      openSidePanel();
    }
    reveal(target);
  }
}

/** Shows what each edit, undo and redo has changed. */
export function useFollowChanges(openSidePanel: () => void): void {
  useEffect(() => {
    const observe = () => {
      const state = useSmokeConfigStore.getState();
      return { event: selectChangeEvent(state), modules: selectModules(state) };
    };
    let last = observe();
    return useSmokeConfigStore.subscribe(() => {
      const before = last;
      last = observe();
      if (last.event && last.event !== before.event) {
        followChange(last.event, before.modules, last.modules, openSidePanel);
      }
    });
  }, [openSidePanel]);
}

/** Leads to the field of each new validation error, and gives whether there is one. */
export function useFollowErrors(): boolean {
  const error = useSmokeConfigStore(selectActiveError);
  useEffect(() => {
    if (!error) {
      return;
    }
    setFilter("all");
    if (error.type === "Modules") {
      reveal({ elementId: "add-button", focus: true });
    } else if (error.type === "ProjectSettings") {
      reveal({ elementId: error.field });
    } else {
      reveal(targetOfError(error, selectModules(useSmokeConfigStore.getState())));
    }
  }, [error]);
  return error !== undefined;
}
