import { beforeEach, expect, test, vi } from "vitest";
import { DATA_POINTS } from "../agentTypes";
import { type AgentSubscription, VumoBusConnection, VumoServerConnection } from ".";

class FakeSocket {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSED = 3;

  readyState = FakeSocket.CONNECTING;
  sent: string[] = [];
  onopen?: () => void;
  onclose?: () => void;
  onmessage?: (event: { data: unknown }) => void;

  constructor(readonly url: string) {
    socket = this;
  }

  open() {
    this.readyState = FakeSocket.OPEN;
    this.onopen?.();
  }

  send(text: string) {
    this.sent.push(text);
  }

  receive(message: unknown) {
    this.onmessage?.({ data: typeof message === "string" ? message : JSON.stringify(message) });
  }

  close() {
    if (this.readyState !== FakeSocket.CLOSED) {
      this.readyState = FakeSocket.CLOSED;
      this.onclose?.();
    }
  }
}

const time = "2025-03-01T12:00:00Z";
const GREETING = { clientId: "7", extra: 1 };
const silent = { time, error: { type: "/errors/silent", title: "", detail: "" } };
const dataPoints = { ...Object.fromEntries(DATA_POINTS.map((name) => [name, "unread"])), deviceType: "QX2" };
const STATE = {
  modules: [
    ["00:01", { time, dataPoints: { ...dataPoints, option: { time, value: 4 }, plc: silent, extra: 1 } }],
    ["00:02", silent],
  ],
  clients: { 7: { connectedAt: time, activeDataPoints: ["option"] } },
  scanningAddress: null,
  scanStartTime: time,
  finishedScanning: true,
  finishedReadingDataPoints: false,
  scanProgress: 1,
};

let socket: FakeSocket;
let bus: VumoBusConnection;
let subscription: AgentSubscription;
const onState = vi.fn();
const onDisconnect = vi.fn();

beforeEach(() => {
  vi.clearAllMocks();
  vi.stubGlobal("WebSocket", FakeSocket);
  vi.stubGlobal("fetch", async () => new Response());
  vi.spyOn(console, "error").mockImplementation(() => {});
  const server = new VumoServerConnection("http://127.0.0.1:5000/", "secret");
  bus = new VumoBusConnection(server, { type: "net", socketAddr: "10.0.0.5" });
  subscription = bus.subscribeAgent(onState, onDisconnect);
});

test("authenticates before the queued commands, and delivers states", () => {
  subscription.sendCommand({ type: "setActiveDataPoints", activeDataPoints: ["option"] });
  socket.open();
  expect(socket.url).toBe("ws://127.0.0.1:5000/net/10.0.0.5/agent");
  expect(socket.sent).toEqual([
    '{"type":"authenticate","token":"secret"}',
    '{"type":"setActiveDataPoints","activeDataPoints":["option"]}',
  ]);

  socket.receive(GREETING);
  socket.onmessage?.({ data: new Blob() });
  socket.receive(STATE);
  const modules = [
    [{ group: 0, station: 1 }, { dataPoints: { option: { value: 4 }, plc: { error: "silent" } } }],
    [
      { group: 0, station: 2 },
      { error: "silent", time: new Date(time) },
    ],
  ];
  expect(onState.mock.calls).toMatchObject([[{ modules, scanningAddress: undefined }, "7"]]);
});

test.each([
  ["no JSON", ["{"]],
  ["a state before the client id", [STATE]],
  ["an unknown field", [GREETING, { ...STATE, extra: 1 }]],
  ["an impossible address", [GREETING, { ...STATE, scanningAddress: "64:01" }]],
  ["an impossible time", [GREETING, { ...STATE, scanStartTime: "soon" }]],
])("%s ends the subscription with one report", (_, messages) => {
  socket.open();
  for (const message of messages) {
    socket.receive(message);
  }
  expect(onDisconnect.mock.calls).toEqual([["error"]]);
  expect(onState).not.toHaveBeenCalled();
  expect(socket.readyState).toBe(FakeSocket.CLOSED);
});

test("a socket that the server closes is reported once", async () => {
  socket.open();
  socket.close();
  await bus.disconnect();
  expect(onDisconnect.mock.calls).toEqual([["disconnect"]]);
});

test("disconnecting the bus before the socket opens sends and reports nothing", async () => {
  await bus.disconnect();
  socket.open();
  expect(socket.readyState).toBe(FakeSocket.CLOSED);
  expect(socket.sent).toEqual([]);
  expect(onDisconnect).not.toHaveBeenCalled();
});
