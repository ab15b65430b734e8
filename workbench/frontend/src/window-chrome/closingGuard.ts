/** A request to close the window, which any close-requested listener may prevent. */
export type CloseRequest = Pick<Event, "preventDefault" | "defaultPrevented">;
export type CloseListener = (request: CloseRequest) => unknown;

const closeRequestedListeners: CloseListener[] = [];
const willCloseListeners: CloseListener[] = [];

function register(listeners: CloseListener[], listener: CloseListener, name: string): () => void {
  listeners.push(listener);
  return () => {
    const index = listeners.indexOf(listener);
    if (index < 0) {
      console.error(`${name} callback function not found`);
    } else {
      listeners.splice(index, 1);
    }
  };
}

/** Lets a page veto closing. The listeners are asked, and awaited, one after another until one prevents it. */
export function onCloseRequested(listener: CloseListener): () => void {
  return register(closeRequestedListeners, listener, "onCloseRequested");
}

/** The window closes when all these listeners have finished, successfully or not. */
export function onWillClose(listener: CloseListener): () => void {
  return register(willCloseListeners, listener, "onWillClose");
}

/** The one guard that the native window knows, so that no page's consent can overrule another's veto. */
export async function mayClose(): Promise<boolean> {
  const request = new Event("close", { cancelable: true });
  for (const listener of [...closeRequestedListeners]) {
    await listener(request);
    if (request.defaultPrevented) {
      return false;
    }
  }
  await Promise.allSettled([...willCloseListeners].map(async (listener) => listener(request)));
  return true;
}
