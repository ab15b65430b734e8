import { type Context, useContext } from "react";

/** The value of a context that has no sensible default. `name` is the context's, such as "SettingsContext". */
export function useRequiredContext<T>(context: Context<T | undefined>, name: string): T {
  const value = useContext(context);
  if (value === undefined) {
    throw new Error(`No ${name}.Provider found when calling use${name}`);
  }
  return value;
}
