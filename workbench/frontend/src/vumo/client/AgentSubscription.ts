import * as z from "zod";
import { type AgentCommand, type AgentState, agentStateSchema, initialReplySchema } from "../agentTypes";

/** "error": the agent sent something unreadable. "disconnect": the socket closed or never opened. */
export type AgentDisconnectReason = "error" | "disconnect";
export type AgentStateListener = (state: AgentState, clientId: string) => void;
export type AgentDisconnectListener = (reason: AgentDisconnectReason) => void;

/** A serial number has 64 bits, and `JSON.parse` would silently round one of 16 digits or more. */
function quoteLongSerialNumbers(json: string): string {
  return json.replace(/("serialNr":\{"value":)(\d{16,})/g, '$1"$2"');
}

/** One client of a bus's scan agent. It never reconnects: a page that wants the agent again subscribes again. */
export class AgentSubscription {
  private readonly socket: WebSocket;
  private readonly onStateUpdate: AgentStateListener;
  private readonly onDisconnect: AgentDisconnectListener;
  private onUnsubscribe: (() => void) | undefined;
  private clientId: string | undefined;
  private readonly queue: AgentCommand[] = [];

  constructor(
    url: string,
    token: string,
    onStateUpdate: AgentStateListener,
    onDisconnect: AgentDisconnectListener,
    onUnsubscribe: () => void,
  ) {
    this.onStateUpdate = onStateUpdate;
    this.onDisconnect = onDisconnect;
    this.onUnsubscribe = onUnsubscribe;
    this.socket = new WebSocket(url);
    this.socket.onopen = () => this.greet(token);
    this.socket.onmessage = (event) => this.receive(event.data);
    this.socket.onclose = () => this.unsubscribe("disconnect");
  }

  sendCommand(command: AgentCommand): void {
    if (this.socket.readyState === WebSocket.OPEN) {
      this.socket.send(JSON.stringify(command));
    } else {
      this.queue.push(command);
    }
  }

  /** With a reason, the page's disconnect listener is told. */
  unsubscribe(reason?: AgentDisconnectReason): void {
    this.socket.onmessage = null;
    this.socket.onclose = null;
    if (reason) {
      this.onDisconnect(reason);
    }
    this.onUnsubscribe?.();
    this.onUnsubscribe = undefined;
    if (this.socket.readyState === WebSocket.CONNECTING) {
      this.socket.onopen = () => this.socket.close();
    } else {
      this.socket.close();
    }
  }

  private greet(token: string): void {
    this.socket.send(JSON.stringify({ type: "authenticate", token }));
    for (const command of this.queue.splice(0)) {
      this.sendCommand(command);
    }
  }

  private receive(data: unknown): void {
    if (typeof data !== "string") {
      console.error(`Got message of unexpected type from agent WS: "${typeof data}"`);
      return;
    }
    let message: unknown;
    try {
      message = JSON.parse(quoteLongSerialNumbers(data));
    } catch {
      this.fail(`Reply from agent WS is not valid JSON: ${data}`);
      return;
    }
    if (this.clientId === undefined) {
      this.receiveInitialReply(message);
    } else {
      this.receiveState(message, this.clientId);
    }
  }

  private receiveInitialReply(message: unknown): void {
    const reply = initialReplySchema.safeParse(message);
    if (reply.success) {
      this.clientId = reply.data.clientId;
    } else {
      this.fail(`Failed to parse initial reply from agent WS: ${z.prettifyError(reply.error)}`);
    }
  }

  private receiveState(message: unknown, clientId: string): void {
    const state = agentStateSchema.safeParse(message);
    if (state.success) {
      this.onStateUpdate(state.data, clientId);
    } else {
      this.fail(`Failed to parse message from agent WS: ${z.prettifyError(state.error)}`);
    }
  }

  private fail(reason: string): void {
    console.error(reason);
    this.unsubscribe("error");
  }
}
