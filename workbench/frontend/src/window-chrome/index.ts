export { type CloseRequest, mayClose, onCloseRequested, onWillClose } from "./closingGuard";
export { useWindowChromeContext, useWindowKeptOpen, WindowChrome } from "./WindowChrome";
