/** Calls a page's listener so that a fault in it cannot keep the other listeners from being served. */
export function notify<T>(listener: (value: T) => void, value: T): void {
  try {
    listener(value);
  } catch (error) {
    console.error(`A listener failed. Error: ${error}`);
  }
}
