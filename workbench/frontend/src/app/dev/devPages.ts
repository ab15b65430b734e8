import { type ComponentType, lazy } from "react";
import { StartPage } from "./StartPage";

type DevPage = { title: string; path: string; Page: ComponentType };

/** A page that is loaded when it is first shown. */
function page(title: string, path: string, load: () => Promise<ComponentType>): DevPage {
  return { title, path, Page: lazy(async () => ({ default: await load() })) };
}

/** The developer window's pages, in the order of its navigation. */
export const devPages: DevPage[] = [
  { title: "Start Page", path: "", Page: StartPage },
  page(
    "Components Page",
    "components-page",
    async () => (await import("@/component-page/ComponentPage")).ComponentPage,
  ),
  page("Config Reader", "config-reader", async () => (await import("@/config-reader/ConfigReader")).ConfigReader),
  page("Korven Remote", "korven-remote", async () => (await import("@/korven-remote/KorvenRemote")).KorvenRemote),
  page("Log Viewer", "log-viewer", async () => (await import("@/log-viewer/LogViewer")).LogViewer),
  page("API Viewer", "api-viewer", async () => (await import("@/api-viewer/ApiViewer")).ApiViewer),
  page("WebDFF", "web-dff", async () => (await import("@/web-dff/pages")).DevWebDff),
  page("Modbus Helper", "modbus-helper", async () => (await import("@/modbus-helper/ModbusHelper")).ModbusHelper),
  page(
    "Smoke Configurator",
    "smoke-configurator",
    async () => (await import("@/smoke-configurator/SmokeConfigurator")).SmokeConfigurator,
  ),
  page(
    "CFG Uploader",
    "cfg-uploader",
    async () => (await import("@/cfg-uploader/ConfigurableCfgUploader")).ConfigurableCfgUploader,
  ),
  page(
    "Datapoint List",
    "data-point-list",
    async () => (await import("@/data-point-list/DataPointList")).DataPointList,
  ),
  page("Manager", "manager", async () => (await import("@/manager/Manager")).Manager),
  page("Agent View", "agent-view", async () => (await import("@/agent-view/AgentView")).AgentView),
];
