/** What the parameters of each device option mean. */

export * from "./locations";
export * from "./lookup";
export * from "./schema";
export * from "./tables";
export * from "./values";
