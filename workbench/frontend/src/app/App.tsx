import { type ReactNode, useEffect, useState } from "react";
import { appCapabilities } from "@/common/appCapabilities";
import { ErrorContainer, OverlayLayer } from "@/components";
import { SettingsButton, SettingsDialog, SettingsProvider } from "@/settings";
import { ipc, type WindowConfig } from "@/shell";
import { VumoServerConnection } from "@/vumo/client";
import {
  VumoConnectionDialog,
  VumoConnectionIndicator,
  VumoConnectionProvider,
  VumoServerConnectionContext,
} from "@/vumo/connection";
import { WindowChrome } from "@/window-chrome";
import type { ModePages } from "./modePages";
import { loggableConfig } from "./windowConfig";

type Startup = { server: VumoServerConnection; isDev: boolean; page: ReactNode };

/** Hands a failure to load the page to the error container inside the chrome, where the window can be closed. */
function LoadFailure({ error }: { error: unknown }): never {
  throw error;
}

async function loadPage(pages: ModePages, config: WindowConfig): Promise<ReactNode> {
  const load = pages[config.mode] as ((mode: WindowConfig) => Promise<ReactNode>) | undefined;
  if (!load) {
    throw new Error(`Unhandled case: ${config.mode}`);
  }
  return load(config);
}

async function start(pages: ModePages): Promise<Startup> {
  const config = await ipc.get_startup_config();
  console.log("Starting App, config:", loggableConfig(config));
  appCapabilities.allowUnreleased = config.allowUnreleased;
  return {
    server: new VumoServerConnection(config.serverAddress, config.authToken),
    isDev: config.mode === "dev",
    page: await loadPage(pages, config).catch((error) => <LoadFailure error={error} />),
  };
}

/** Asks the shell what this window is for, and shows that page inside the window chrome. */
export function App({ pages }: { pages: ModePages }) {
  const [startup, setStartup] = useState<Startup>();
  useEffect(() => {
    start(pages).then(setStartup);
  }, [pages]);
  if (!startup) {
    return null;
  }

  const tools = (
    <>
      <SettingsButton />
      <VumoConnectionIndicator />
    </>
  );
  return (
    <ErrorContainer>
      <VumoServerConnectionContext value={startup.server}>
        <VumoConnectionProvider>
          <SettingsProvider initialEnabled={startup.isDev}>
            <WindowChrome tools={tools}>
              <ErrorContainer>
                <OverlayLayer>
                  <SettingsDialog />
                  <VumoConnectionDialog />
                  {startup.page}
                </OverlayLayer>
              </ErrorContainer>
            </WindowChrome>
          </SettingsProvider>
        </VumoConnectionProvider>
      </VumoServerConnectionContext>
    </ErrorContainer>
  );
}
