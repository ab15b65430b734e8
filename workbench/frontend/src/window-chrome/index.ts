export { type CloseRequest, mayClose, onCloseRequested, onWillClose } from "./closingGuard";
export { useWindowChromeContext, WindowChrome } from "./WindowChrome";
