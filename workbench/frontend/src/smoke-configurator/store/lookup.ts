import type { DamperModule, IoModule, Module, Project, UnkownIoModule } from "@/smoke-project/model";

// Views only name modules that exist, so each of these failures is a programming error.

export function getModule({ modules }: Project, id: string): Module {
  const module = modules.find((candidate) => candidate.id === id);
  if (!module) {
    throw new Error(`selectModule could not find module with id: ${id}`);
  }
  return module;
}

export function getDamperModule(project: Project, id: string): DamperModule {
  const module = getModule(project, id);
  if (module.type !== "Damper") {
    throw new Error(`selectDamperModule encounterd non damper module, id: ${id}`);
  }
  return module;
}

export function getIoModule(project: Project, id: string): IoModule | UnkownIoModule {
  const module = getModule(project, id);
  if (module.type === "Damper") {
    throw new Error(`selectIoModule encounterd non io module, id: ${id}`);
  }
  return module;
}
