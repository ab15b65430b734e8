import { useEffect, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import { BrowserRouter, useSearchParams } from "react-router";
import { useSettingsEnabled } from "@/settings";
import { useWindowChromeContext } from "@/window-chrome";
import type { ModbusBase } from "./addresses/dataPointToModbus";
import { DocumentationLinks } from "./DocumentationLinks";
import styles from "./ModbusHelper.module.css";
import { Result } from "./result/Result";
import { ModbusBaseContext } from "./result/settings";
import { CentralUnitForm } from "./wizard/CentralUnitForm";
import { DeviceForm } from "./wizard/DeviceForm";
import { FIRST_PAGE, parseSearchParams, toSearchParams, type WizardState } from "./wizard/wizardState";

function CurrentPage({ state, goTo }: { state: WizardState; goTo: (state: WizardState) => void }) {
  switch (state.page) {
    case "centralUnit":
      return (
        <CentralUnitForm
          initial={state.centralUnit}
          onSubmit={(centralUnit) => goTo({ page: "device", centralUnit })}
        />
      );
    case "device":
      return (
        <DeviceForm
          centralUnit={state.centralUnit}
          initial={state.device}
          onSubmit={(device) => goTo({ ...state, page: "result", device })}
          onBack={() => goTo({ page: "centralUnit", centralUnit: state.centralUnit })}
        />
      );
    case "result":
      return <Result {...state} onBack={() => goTo({ ...state, page: "device" })} onRestart={() => goTo(FIRST_PAGE)} />;
  }
}

/** Leads from central unit and module to that module's Modbus addresses. It needs a router, and no bus. */
export function ModbusHelper() {
  const [query, setQuery] = useSearchParams();
  const state = useMemo(() => parseSearchParams(query), [query]);
  const baseState = useState<ModbusBase>("1");
  return (
    <ModbusBaseContext value={baseState}>
      {/* Each page starts afresh and at its top. */}
      <div key={query.toString()} className={styles.scroller}>
        <div className={styles.layout} data-page={state.page}>
          <DocumentationLinks className={styles.side} />
          <div className={styles.page}>
            <CurrentPage state={state} goTo={(next) => setQuery(toSearchParams(next))} />
          </div>
        </div>
      </div>
    </ModbusBaseContext>
  );
}

export function DesktopModbusHelper() {
  const { t } = useTranslation();
  const { setTitle } = useWindowChromeContext();
  useEffect(() => setTitle(t("modbus_helper.app_title")), [setTitle, t]);
  useSettingsEnabled(true);
  return (
    <BrowserRouter>
      <ModbusHelper />
    </BrowserRouter>
  );
}
