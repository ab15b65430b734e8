/** Often enough to look live, and seldom enough to leave the page time for the user. */
const REDRAW_INTERVAL_MS = 100;

export type Throttled<T> = {
  push: (value: T) => void;
  /** Drops what is waiting and all that is pushed later. */
  cancel: () => void;
};

/**
 * For a source that changes faster than a page can draw: the first value is shown at once, and the last one always.
 * `restAfter` can ask for a longer pause, in milliseconds, after a value that is costly to draw.
 */
export function throttle<T>(show: (value: T) => void, restAfter: (value: T) => number = () => 0): Throttled<T> {
  let waiting: { value: T } | undefined;
  let isResting = false;
  let isCancelled = false;

  function showWaiting() {
    const next = isCancelled ? undefined : waiting;
    waiting = undefined;
    isResting = next !== undefined;
    if (next) {
      show(next.value);
      setTimeout(showWaiting, Math.max(REDRAW_INTERVAL_MS, restAfter(next.value)));
    }
  }

  return {
    push(value) {
      waiting = { value };
      if (!isResting) {
        showWaiting();
      }
    },
    cancel() {
      isCancelled = true;
    },
  };
}
