import { useEffect, useRef } from "react";
import "swagger-ui-dist/swagger-ui.css";
import createViewer, { type Viewer, type ViewerRequest } from "swagger-ui-dist/swagger-ui-es-bundle.js";
import type { VumoServerConnection } from "@/vumo/client";
import { useVumoServerConnectionContext } from "@/vumo/connection";
import styles from "./ApiViewer.module.css";

/** On the document's root element, it selects the viewer's dark theme. */
const DARK_THEME = "dark-mode";

function authorized(request: ViewerRequest, { vumoServerAddr, authToken }: VumoServerConnection): ViewerRequest {
  if (!request.url.startsWith(vumoServerAddr)) {
    return request;
  }
  return { ...request, headers: { ...request.headers, Authorization: `Bearer ${authToken}` } };
}

/** The document names an example address, since the server's port is only chosen when it starts. */
function showDocument({ specActions, specSelectors }: Viewer, text: string, server: VumoServerConnection): void {
  specActions.updateSpec(text);
  const servers = [{ url: new URL(server.vumoServerAddr).origin, description: "The running server" }];
  specActions.updateJsonSpec({ ...specSelectors.specJson().toJS(), servers });
}

/** The local bus server's OpenAPI document, whose requests can be tried on that server. */
export function ApiViewer() {
  const server = useVumoServerConnectionContext();
  const container = useRef<HTMLDivElement>(null);

  useEffect(() => {
    document.documentElement.classList.add(DARK_THEME);
    return () => document.documentElement.classList.remove(DARK_THEME);
  }, []);

  useEffect(() => {
    const domNode = document.createElement("div");
    container.current?.append(domNode);
    const viewer = createViewer({
      domNode,
      spec: {},
      // Unless told not to, the viewer asks a validator on the internet for a badge.
      validatorUrl: null,
      requestInterceptor: (request) => authorized(request, server),
      // It prints each request as it was before the token was added.
      showMutatedRequest: false,
    });
    server.getApiSpec().then(
      (text) => showDocument(viewer, text, server),
      (error) => console.error(`Failed to fetch the API document. Error: ${error}`),
    );
    return () => domNode.remove();
  }, [server]);

  return <div ref={container} className={styles.viewer} />;
}
