/** Remembers the last result, and gives it again for as long as the arguments are the same objects. */
export function cacheLast<Args extends unknown[], Result>(compute: (...args: Args) => Result) {
  let last: { args: Args; result: Result } | undefined;
  return (...args: Args): Result => {
    if (!last?.args.every((arg, index) => arg === args[index])) {
      last = { args, result: compute(...args) };
    }
    return last.result;
  };
}

/** Also keeps the last result when a new one is equal to it, so that its views are not redrawn. Takes plain data. */
export function cacheByValue<Args extends unknown[], Result>(compute: (...args: Args) => Result) {
  let last: { json: string; result: Result } | undefined;
  return cacheLast((...args: Args): Result => {
    const result = compute(...args);
    const json = JSON.stringify(result);
    if (!last || last.json !== json) {
      last = { json, result };
    }
    return last.result;
  });
}
