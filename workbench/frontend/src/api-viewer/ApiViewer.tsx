import { useEffect, useRef } from "react";
import "swagger-ui-dist/swagger-ui.css";
import createViewer from "swagger-ui-dist/swagger-ui-es-bundle.js";
import { useVumoServerConnectionContext } from "@/vumo/connection";
import styles from "./ApiViewer.module.css";

/** On the document's root element, it selects the viewer's dark theme. */
const DARK_THEME = "dark-mode";

/** The local bus server's OpenAPI document. */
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
    // Unless told not to, the viewer asks a validator on the internet for a badge.
    const viewer = createViewer({ domNode, spec: {}, validatorUrl: null });
    server.getApiSpec().then(
      (text) => viewer.specActions.updateSpec(text),
      (error) => console.error(`Failed to fetch the API document. Error: ${error}`),
    );
    return () => domNode.remove();
  }, [server]);

  return <div ref={container} className={styles.viewer} />;
}
