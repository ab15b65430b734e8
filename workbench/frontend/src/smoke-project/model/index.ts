/** A smoke-control project for one central unit: its types, defaults and rules. */

export * from "./actions";
export * from "./connections";
export * from "./constants";
export * from "./fireCells";
export * from "./modules";
export * from "./names";
export * from "./options";
export * from "./ProjectContext";
export * from "./schema";
export * from "./unitText";
export * from "./validation";
