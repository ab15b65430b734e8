/** The catalog of the products that the workbench can configure and display. */

export * from "./catalog";
export { vumoDevices as default } from "./catalog";
export * from "./displayName";
export * from "./identifiers";
