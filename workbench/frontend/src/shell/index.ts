// Everything a page may ask of the native shell. The other end is workbench/app/bridge/.
// The bus server is not among it: pages reach that with the web view's own `fetch` and `WebSocket`.

export type { ShellBridge, ShellEvent } from "./bridge";
export * from "./dialogs";
export * from "./files";
export * from "./ipc";
export * from "./system";
export * from "./window";
