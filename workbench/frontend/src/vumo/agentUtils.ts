import type { AgentError, AgentValue, ScanResult } from "./agentTypes";

export function isErrorValue<T>(value: AgentValue<T> | undefined): value is AgentError {
  return typeof value === "object" && "error" in value;
}

/** Whether nothing answered at the scanned address. */
export function isSilent(result: ScanResult): boolean {
  return "error" in result && result.error === "silent";
}

export function getValue<T>(value: AgentValue<T> | undefined): T | undefined {
  return typeof value === "object" && "value" in value ? value.value : undefined;
}

/** "46%". */
export function formatScanProgress(fraction: number): string {
  return `${Math.round(100 * fraction)}%`;
}
