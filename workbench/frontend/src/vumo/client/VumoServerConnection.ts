import type { CommunicationResult } from "../types";
import { notify } from "./notify";
import { orServerError, parseResponse, serialPortsSchema } from "./replies";

const PORT_POLL_INTERVAL_MS = 500;

type SerialPortsListener = (ports: CommunicationResult<string[]>) => void;

/** The workbench's local bus server, as one window sees it. */
export class VumoServerConnection {
  /** The base of every request; it ends with "/". */
  readonly vumoServerAddr: string;
  readonly authToken: string;

  /** Wrapped, so that one function can be subscribed twice. */
  private readonly portListeners = new Set<{ callback: SerialPortsListener }>();
  private portTimer: ReturnType<typeof setTimeout> | undefined;
  private readingPorts = false;
  private portsWanted = false;

  constructor(serverAddr: string, authToken: string) {
    const withScheme = serverAddr.startsWith("http://") ? serverAddr : `http://${serverAddr}`;
    this.vumoServerAddr = withScheme.endsWith("/") ? withScheme : `${withScheme}/`;
    this.authToken = authToken;
  }

  fetch(path: string, options: RequestInit = {}): Promise<Response> {
    const headers = new Headers(options.headers);
    headers.set("Authorization", `Bearer ${this.authToken}`);
    return fetch(this.vumoServerAddr + path, { ...options, headers });
  }

  async getApiSpec(): Promise<string> {
    const response = await this.fetch("api");
    return response.text();
  }

  async getSerialPorts(): Promise<CommunicationResult<string[]>> {
    const response = await this.fetch("serial/");
    return parseResponse(await response.json(), serialPortsSchema);
  }

  /** Gives the listener the port list at once and then twice a second, until the returned function is called. */
  subscribeSerialPorts(callback: SerialPortsListener): () => void {
    const listener = { callback };
    this.portListeners.add(listener);
    this.runSubscriptions();
    return () => {
      this.portListeners.delete(listener);
      if (this.portListeners.size === 0) {
        clearTimeout(this.portTimer);
      }
    };
  }

  private async runSubscriptions(): Promise<void> {
    this.portsWanted = true;
    if (this.readingPorts) {
      return;
    }
    clearTimeout(this.portTimer);
    this.readingPorts = true;
    while (this.portsWanted && this.portListeners.size > 0) {
      this.portsWanted = false;
      const ports = await orServerError(this.getSerialPorts());
      for (const { callback } of this.portListeners) {
        notify(callback, ports);
      }
    }
    this.readingPorts = false;
    if (this.portListeners.size > 0) {
      this.portTimer = setTimeout(() => this.runSubscriptions(), PORT_POLL_INTERVAL_MS);
    }
  }
}
