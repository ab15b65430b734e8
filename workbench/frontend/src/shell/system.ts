import { z } from "zod";
import { command, query } from "./bridge";

export type LogLevel = "trace" | "debug" | "info" | "warn" | "error";

/** Sends one line to the workbench's log files. It never throws, so the console may be forwarded to it. */
export function writeLog(level: LogLevel, message: string): void {
  command("log", { level, message }).catch(() => {});
}

/**
 * Opens a web, mail or telephone address in the system's default program.
 * Links with `target="_blank"` go the same way by themselves.
 */
export function openUrl(url: string): Promise<void> {
  return command("open_url", { url });
}

/** The user's locale as a language tag, such as "sv-SE". `navigator.languages` follows it too. */
export function getLocale(): Promise<string> {
  return query("get_locale", z.string());
}

/** The program's version, and the product settings that pages show or use. */
export const ProductSettings = z.object({
  version: z.string(),
  supportEmail: z.string(),
  supportPhone: z.string(),
  softwareSupportUrl: z.string(),
  modbusDocumentationUrl: z.string(),
  defaultCentralAddress: z.string(),
  defaultGatewayAddress: z.string(),
  defaultPin: z.string(),
});
export type ProductSettings = z.infer<typeof ProductSettings>;

export function getProductSettings(): Promise<ProductSettings> {
  return query("get_product_settings", ProductSettings);
}
