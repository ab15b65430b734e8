import { createContext, type ReactNode, useEffect, useMemo, useState } from "react";
import { useRequiredContext } from "@/common/useRequiredContext";

type SettingsState = {
  /** Whether the dialog is shown. */
  open: boolean;
  setOpen: (open: boolean) => void;
  /** Whether the title bar has the settings button. */
  enabled: boolean;
  setEnabled: (enabled: boolean) => void;
};

const SettingsContext = createContext<SettingsState | undefined>(undefined);

export function SettingsProvider({ initialEnabled, children }: { initialEnabled: boolean; children?: ReactNode }) {
  const [open, setOpen] = useState(false);
  const [enabled, setEnabled] = useState(initialEnabled);
  const state = useMemo(() => ({ open, setOpen, enabled, setEnabled }), [open, enabled]);
  return <SettingsContext value={state}>{children}</SettingsContext>;
}

export function useSettingsContext(): SettingsState {
  return useRequiredContext(SettingsContext, "SettingsContext");
}

/** Lets a page show or hide the settings button. */
export function useSettingsEnabled(enabled: boolean): void {
  const { setEnabled } = useSettingsContext();
  useEffect(() => setEnabled(enabled), [enabled, setEnabled]);
}
