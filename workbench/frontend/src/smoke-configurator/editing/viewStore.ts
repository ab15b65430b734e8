import { create } from "zustand";
import type { ModuleFilter } from "@/smoke-project/model";
import { scrollToField } from "../shared/fields";
import type { Target } from "./targets";

/** How the table is shown. It is kept outside the rows, which exist only while they are near the viewport. */
type ViewState = {
  filter: ModuleFilter;
  /** Just added, and not yet done appearing. */
  newModules: ReadonlySet<string>;
  /** The I/O modules whose list of connections is closed. */
  collapsed: ReadonlySet<string>;
  /** Its row is drawn wherever it is. */
  target: Target | undefined;
};

export const useViewStore = create<ViewState>(() => ({
  filter: "all",
  newModules: new Set(),
  collapsed: new Set(),
  target: undefined,
}));

function without(ids: ReadonlySet<string>, id: string): ReadonlySet<string> {
  return ids.has(id) ? new Set([...ids].filter((other) => other !== id)) : ids;
}

export function setFilter(filter: ModuleFilter): void {
  useViewStore.setState({ filter });
}

export function setCollapsed(moduleId: string, isCollapsed: boolean): void {
  useViewStore.setState(({ collapsed }) => ({
    collapsed: isCollapsed ? new Set(collapsed).add(moduleId) : without(collapsed, moduleId),
  }));
}

export function setNewModules(moduleIds: string[]): void {
  useViewStore.setState({ newModules: new Set(moduleIds) });
}

export function onAppeared(moduleId: string): void {
  useViewStore.setState(({ newModules }) => ({ newModules: without(newModules, moduleId) }));
}

/** Has the field drawn, and then scrolls to it. */
export function reveal(target: Target): void {
  if (target.moduleId && target.connectionId) {
    setCollapsed(target.moduleId, false);
  }
  useViewStore.setState({ target });
  requestAnimationFrame(() => {
    const field = document.getElementById(target.elementId);
    if (!field) {
      return;
    }
    if (target.focus) {
      field.focus({ preventScroll: true });
    }
    if (target.focus && field instanceof HTMLInputElement) {
      field.select();
    }
    scrollToField(field);
  });
}
