import { createContext } from "react";
import { useRequiredContext } from "@/common/useRequiredContext";
import type { Project } from "./schema";

/** Hands a window's current project to its views. */
export const ProjectContext = createContext<Project | undefined>(undefined);

export function useProjectContext(): Project {
  return useRequiredContext(ProjectContext, "ProjectContext");
}
