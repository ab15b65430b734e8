/** Set once from the window's start-up configuration, before its page is shown. */
export const appCapabilities = {
  /** Whether device kinds that are not released yet may be offered. */
  allowUnreleased: false,
};
