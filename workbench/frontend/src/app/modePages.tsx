import type { ReactNode } from "react";
import type { WindowMode } from "@/shell";
import { toBusConnection, toUnitConnection } from "./windowConfig";

/** For each window mode, how to load its page and what to give it. */
export type ModePages = {
  [Mode in WindowMode as Mode["mode"]]?: (mode: Mode) => Promise<ReactNode>;
};

/**
 * Each row imports its page only when asked, so that a window loads no other mode's code.
 * A page gets its connection through `toUnitConnection` or `toBusConnection`.
 */
export const modePages: Required<ModePages> = {
  dev: () => import("./dev/DevLayout").then(({ DevLayout }) => <DevLayout />),
  dff: async ({ dffJson, connection }) => {
    const { PreconfiguredWebDff } = await import("@/web-dff/pages");
    return <PreconfiguredWebDff dffJson={dffJson} connection={toUnitConnection(connection)} />;
  },
  "configurable-dff": async ({ dffJson }) => {
    const { ConfigurableWebDff } = await import("@/web-dff/pages");
    return <ConfigurableWebDff dffJson={dffJson} />;
  },
  cfg: async ({ cfgText, connection }) => {
    const { StandaloneCfgUploader } = await import("@/cfg-uploader/StandaloneCfgUploader");
    return <StandaloneCfgUploader cfg={cfgText} unitConnection={toUnitConnection(connection)} />;
  },
  "configurable-cfg": async ({ cfgText }) => {
    const { StandaloneCfgUploader } = await import("@/cfg-uploader/StandaloneCfgUploader");
    return <StandaloneCfgUploader cfg={cfgText} />;
  },
  log: async ({ connection }) => {
    const { StandaloneLogViewer } = await import("@/log-viewer/LogViewer");
    return <StandaloneLogViewer connection={toUnitConnection(connection)} />;
  },
  "modbus-helper": async () => {
    const { DesktopModbusHelper } = await import("@/modbus-helper/ModbusHelper");
    return <DesktopModbusHelper />;
  },
  "smoke-configurator": async ({ qxp, vumoCon, extract }) => {
    const { SmokeConfigurator } = await import("@/smoke-configurator/SmokeConfigurator");
    const bus = vumoCon ? toBusConnection(vumoCon) : undefined;
    return <SmokeConfigurator qxp={qxp ?? undefined} vumoCon={bus} extract={extract} />;
  },
};
