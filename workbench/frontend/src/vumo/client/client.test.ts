import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { range } from "@/common/utils";
import i18n from "@/i18n";
import type { BusConnectionProps, VumoUnit } from "../types";
import { communicationErrorText } from "../utils";
import { VumoBusConnection, VumoServerConnection, type VumoUnitConnection } from ".";

const BASE = "http://127.0.0.1:5000/";
const PREFIX = "serial/%2Fdev%2FttyUSB0%3A9600";
const UNIT = `${PREFIX}/units/03%3A07`;
const SILENT = { type: "/errors/silent", title: "Silent", detail: "No reply" };

let requests: string[];
let answer: (options: RequestInit) => Response | Promise<Response>;
let server: VumoServerConnection;
let bus: VumoBusConnection;
let unit: VumoUnitConnection;

const ok = <T>(value: T) => ({ type: "ok", value });
const failure = (error: string) => ({ type: "error", error });
const pass = (ms: number) => vi.advanceTimersByTimeAsync(ms);

/** Keeps the replies back until the test gives them. */
function holdReplies() {
  const held: ((body: unknown) => void)[] = [];
  answer = ({ signal }) =>
    new Promise((resolve, reject) => {
      held.push((body) => resolve(Response.json(body)));
      signal?.addEventListener("abort", reject);
    });
  return async (body: unknown) => {
    held.shift()?.(body);
    await pass(0);
  };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "performance"] });
  vi.spyOn(console, "error").mockImplementation(() => {});
  requests = [];
  answer = () => Response.json({ data: 0x8001 });
  vi.stubGlobal("fetch", async (url: string, options: RequestInit) => {
    const authorized = new Headers(options.headers).get("Authorization") === "Bearer secret";
    requests.push([options.method ?? "GET", url.replace(BASE, ""), options.body].join(" ").trim());
    return authorized ? answer(options) : new Response("Unauthorized", { status: 401 });
  });
  server = new VumoServerConnection("127.0.0.1:5000", "secret");
  bus = new VumoBusConnection(server, { type: "serial", serialPort: "/dev/ttyUSB0", baudrate: 9600 });
  unit = bus.toUnitConnection({ group: 3, station: 7 });
});

afterEach(() => vi.useRealTimers());

describe("requests", () => {
  test.each<[string, () => Promise<unknown>, unknown]>([
    [`GET ${UNIT}/type-enquiry`, () => unit.getTypeEnquiry(), "QX2"],
    [`GET ${UNIT}/ram/param/272`, () => unit.getParameter("ram", 272), 0],
    [`PUT ${UNIT}/eeprom/param/5 {"data":9}`, () => unit.setParameter("eeprom", 5, 9), 5],
    [`GET ${UNIT}/ram/param/5/bit/15`, () => unit.getParameterBit("ram", 5, 15), false],
    [`PUT ${UNIT}/ram/param/5/bit/0 {"data":true}`, () => unit.setParameterBit("ram", 5, 0, true), true],
    [`GET ${UNIT}/ram/param/16-20`, () => unit.getParameterRange("ram", 16, 4), [1, 2, 3, 4]],
    [`PUT ${UNIT}/ram/param/16-19 {"data":[1,2,3]}`, () => unit.setParameterRange("ram", 16, [1, 2, 3]), [1, 2, 3]],
    [`GET ${UNIT}/eeprom/string/16-32`, () => unit.getParameterString("eeprom", 16), "silent"],
    [`PUT ${UNIT}/ram/string/0-16 {"data":"Hall"}`, () => unit.setParameterString("ram", 0, "Hall"), "Hall"],
    [`GET ${PREFIX}/central/ram/param/1`, () => bus.getParameter("central", "ram", 1), 65535],
  ])("%s", async (request, call, data) => {
    answer = () => Response.json({ data, write_successful: false });
    expect(await call()).toEqual(ok(data));
    expect(requests).toEqual([request]);
  });

  test("a problem gives its kind, whatever the status", async () => {
    answer = () => Response.json(SILENT, { status: 404 });
    expect(await unit.getParameter("ram", 1)).toEqual(failure("silent"));
  });

  test.each(["Not found", '{"data":65536}', JSON.stringify({ ...SILENT, type: "/errors/other" })])(
    "the reply %s throws",
    async (body) => {
      answer = () => new Response(body);
      await expect(unit.getParameter("ram", 1)).rejects.toThrow();
    },
  );

  test.each<[string, () => Promise<unknown>]>([
    ["a word beyond the last", () => unit.getParameter("ram", 16384)],
    ["a write beyond the last", () => unit.setParameter("eeprom", 20480, 1)],
    ["a range that runs past the last", () => unit.getParameterRange("ram", 16380, 5)],
    ["a text that runs past the last", () => unit.setParameterString("eeprom", 16370, "Hall")],
    ["a negative number", () => unit.getParameterBit("ram", -1, 0)],
  ])("%s is refused without a request", async (_, call) => {
    expect(await call()).toEqual(failure("invalidValue"));
    expect(requests).toEqual([]);
  });

  test("a request is given up after five seconds", async () => {
    holdReplies();
    const done = vi.fn();
    unit.getParameter("ram", 1).then(done);
    await pass(4999);
    expect(done).not.toHaveBeenCalled();
    await pass(1);
    expect(done).toHaveBeenCalledWith(failure("vumoServerError"));
  });
});

// The server refuses a bus that it cannot name with a text of its own, in place of a problem: as a JSON string, or for a
// central unit's routes, whose path names the network address, as a segment that it cannot read, in plain text. That
// text is the reason of the failure, which no unit gave.
const PORT_NAME = 'Invalid serial port name: "rel" names no serial port';
const IP_FORMAT = "Invalid IP format: invalid IP address syntax";
const asJson = (reason: string) => () => Response.json(reason, { status: 404 });
const asText = (reason: string) => () =>
  new Response(reason, { status: 404, headers: { "Content-Type": "text/plain; charset=utf-8" } });
const uploaded = (on: VumoUnitConnection) =>
  on.uploadCfg("P0010 0001", () => {})[1].then((error) => failure(String(error)));
test.each<[string, BusConnectionProps, VumoUnit, () => Response, string, (on: VumoUnitConnection) => Promise<unknown>]>(
  [
    [
      "a read",
      { type: "serial", serialPort: "rel" },
      { group: 0, station: 1 },
      asJson(PORT_NAME),
      PORT_NAME,
      (on) => on.getParameter("ram", 1),
    ],
    [
      "a write",
      { type: "serial", serialPort: "rel" },
      { group: 0, station: 1 },
      asJson(PORT_NAME),
      PORT_NAME,
      (on) => on.setParameterString("ram", 0, "Hall"),
    ],
    [
      "an upload",
      { type: "serial", serialPort: "rel" },
      { group: 0, station: 1 },
      asJson(PORT_NAME),
      PORT_NAME,
      uploaded,
    ],
    [
      "a central unit's read",
      { type: "net", socketAddr: "x" },
      "central",
      asText(IP_FORMAT),
      IP_FORMAT,
      (on) => on.getTypeEnquiry(),
    ],
    ["a central unit's upload", { type: "net", socketAddr: "x" }, "central", asText(IP_FORMAT), IP_FORMAT, uploaded],
  ],
)("%s on a bus that the server refuses fails with the server's reason", async (_, props, at, reply, reason, call) => {
  const refused = new VumoBusConnection(server, props);
  answer = reply;
  const answers = vi.fn();
  refused.subscribeAnswers(answers);
  expect(await call(refused.toUnitConnection(at))).toEqual(failure("connectionRefused"));
  await i18n.changeLanguage("en");
  expect(communicationErrorText("connectionRefused", props, i18n.t)).toBe(`Connection refused: ${reason}`);
  expect(answers).not.toHaveBeenCalled();
});

test("a route that is not there is no refusal of the bus", async () => {
  answer = () => new Response("", { status: 404, headers: { "Content-Type": "text/plain; charset=utf-8" } });
  await expect(unit.getParameter("ram", 1)).rejects.toThrow();
});

test.each([
  ["null", failure("vumoServerError")],
  ['"disconnected"', "throws"],
  ['"silent"', failure("silent")],
])("a reply of %s, which came after the request went, is no disconnection", async (body, expected) => {
  answer = () => new Response(body);
  const write = unit.setParameter("ram", 1, 2);
  await (expected === "throws" ? expect(write).rejects.toThrow() : expect(write).resolves.toEqual(expected));
});

describe("disconnecting", () => {
  test("refuses requests from the first moment, and releases the bus once", async () => {
    const disconnected = bus.disconnect();
    expect(await unit.getParameter("ram", 1)).toEqual(failure("disconnected"));
    await Promise.all([disconnected, bus.disconnect()]);
    expect(requests).toEqual([`DELETE ${PREFIX}`]);
  });

  test("waits for the requests under way, and for the release no longer than its limit", async () => {
    const reply = holdReplies();
    const done = vi.fn();
    unit.getParameter("ram", 1);
    unit.getParameter("ram", 2);
    bus.disconnect().then(done);
    await reply({ data: 1 });
    expect(requests).toHaveLength(2);
    await reply({ data: 2 });
    expect(requests.at(-1)).toBe(`DELETE ${PREFIX}`);
    expect(done).not.toHaveBeenCalled();
    await pass(200);
    expect(done).toHaveBeenCalled();
  });
});

describe("an upload", () => {
  const progress = 'event: progress\ndata: {"progress":0.5,\ndata: "write_successful":false}\n\n';
  const completed = "event: completed\n\n";

  function answerByteByByte(body: string, status = 200) {
    const bytes = [...new TextEncoder().encode(body)];
    const stream = new ReadableStream({
      pull: (source) => (bytes.length > 0 ? source.enqueue(Uint8Array.from(bytes.splice(0, 1))) : source.close()),
    });
    answer = () => new Response(stream, { status });
  }

  const EMPTY = "Cfg error: Empty cfg";
  test.each([
    ["that completes", progress + progress + completed, 200, "completed", 2],
    ["that fails", `${progress}event: failed\ndata: ${JSON.stringify(SILENT)}\n\n`, 200, "silent", 1],
    ["that is refused with a problem", JSON.stringify(SILENT), 404, "silent", 0],
    ["whose script is refused", JSON.stringify(EMPTY), 400, { type: "cfgRefused", message: EMPTY }, 0],
    ["whose script is too large", "JSON payload (3000000 bytes) is larger", 413, { type: "cfgTooLarge" }, 0],
    ["that is refused with a text", "Content type error", 400, "vumoServerError", 0],
    ["whose bus is refused", JSON.stringify("Invalid IP format: x"), 404, "connectionRefused", 0],
    ["that is cut after an event", progress, 200, "vumoServerError", 1],
    ["that is cut inside the last event", `${progress}event: completed`, 200, "vumoServerError", 1],
    ["with an event without data", `event: progress\n\n${completed}`, 200, "vumoServerError", 0],
  ])("%s", async (_, body, status, expected, reports) => {
    answerByteByByte(body, status);
    const onProgress = vi.fn();
    expect(await unit.uploadCfg("P0010 0001", onProgress)[1]).toEqual(expected);
    expect(onProgress.mock.calls).toEqual(range(reports).map(() => [{ progress: 0.5, writeSuccessful: false }]));
    expect(requests).toEqual([`POST ${UNIT}/cfg {"data":"P0010 0001"}`]);
  });

  test("that is cancelled goes on in silence", async () => {
    answerByteByByte(progress + completed);
    const onProgress = vi.fn();
    const [cancel, result] = unit.uploadCfg("", onProgress);
    cancel();
    expect(await result).toBe("completed");
    expect(onProgress).not.toHaveBeenCalled();
  });
});

describe("polling", () => {
  test("a word and its sixteen bits cost one request per interval", async () => {
    const word = vi.fn();
    const bits = range(16).map(() => vi.fn());
    unit.subscribeParameter("ram", 5, word);
    for (const [bit, listener] of bits.entries()) {
      unit.subscribeBit("ram", 5, bit, listener);
    }
    await pass(4 * 251 - 1);
    expect(requests).toEqual(range(4).map(() => `GET ${UNIT}/ram/param/5`));
    expect(word.mock.lastCall?.[0]).toEqual(ok(0x8001));
    expect(bits.map((listener) => listener.mock.lastCall?.[0])).toEqual(range(16).map((bit) => ok(bit % 15 === 0)));
  });

  test("texts in RAM are read often, those in EEPROM and the type seldom", async () => {
    answer = () => Response.json({ data: "text" });
    const [ram, eeprom, type] = [vi.fn(), vi.fn(), vi.fn()];
    unit.subscribeString("ram", 16, ram);
    unit.subscribeString("eeprom", 16, eeprom);
    unit.subscribeTypeEnquiry(type);
    await pass(10_000);
    expect([ram, eeprom, type].map((listener) => listener.mock.calls.length)).toEqual([40, 2, 2]);
  });

  test("reads run one at a time, and a listener that has left hears nothing", async () => {
    const reply = holdReplies();
    const [first, second] = [vi.fn(), vi.fn()];
    const unsubscribe = unit.subscribeParameter("ram", 5, first);
    unit.subscribeParameter("eeprom", 5, second);
    await pass(1000);
    expect(requests).toHaveLength(1);
    unsubscribe();
    await reply({ data: 1 });
    await reply({ data: 2 });
    expect(first).not.toHaveBeenCalled();
    // A read is told with when it went: a write may have come between that and its answer.
    expect(second.mock.calls).toEqual([[ok(2), { startedAt: expect.any(Number) }]]);
  });

  test.each<[string, (listener: () => void) => () => void, unknown, number]>([
    ["a parameter", (listener) => unit.subscribeParameter("ram", 5, listener), { data: 7 }, 251],
    ["the port list", (listener) => server.subscribeSerialPorts(listener), ["COM3"], 500],
  ])("%s outlives a bad reply and a failing listener, and ends with its listener", async (_, subscribe, body, ms) => {
    answer = () => new Response("Bad gateway");
    const listener = vi.fn().mockImplementationOnce(() => {
      throw new Error("page fault");
    });
    const unsubscribe = subscribe(listener);
    await pass(0);
    answer = () => Response.json(body);
    await pass(ms);
    expect(listener.mock.calls.map(([result]) => result)).toEqual([failure("vumoServerError"), ok(expect.anything())]);
    unsubscribe();
    await pass(10_000);
    expect(requests).toHaveLength(2);
  });

  test.each([
    ["the bus line of one unit", "/errors/bus-shorted", [], ["eeprom", "type"]],
    ["the network to the whole bus", "/errors/network-error", ["eeprom"], ["eeprom", "type", "other's type"]],
  ])("where %s is found gone and back, what was read seldom before is read again", async (_, gone, atGone, asked) => {
    const other = bus.toUnitConnection({ group: 3, station: 8 });
    const polls = {
      eeprom: [`${UNIT}/eeprom/string/16-32`, (listener: () => void) => unit.subscribeString("eeprom", 16, listener)],
      type: [`${UNIT}/type-enquiry`, (listener: () => void) => unit.subscribeTypeEnquiry(listener)],
      "other's type": [
        `${PREFIX}/units/03%3A08/type-enquiry`,
        (listener: () => void) => other.subscribeTypeEnquiry(listener),
      ],
    } as const;
    for (const [, subscribe] of Object.values(polls)) {
      subscribe(vi.fn());
    }
    unit.subscribeParameter("ram", 5, vi.fn());
    const fast = `GET ${UNIT}/ram/param/5`;
    await pass(1000);
    const seldom = () => requests.filter((request) => request !== fast);
    expect(seldom()).toHaveLength(3);
    const reads = (kinds: readonly string[]) => kinds.map((kind) => `GET ${polls[kind as keyof typeof polls][0]}`);
    const failing = () => Response.json({ type: gone, title: "Gone", detail: "" }, { status: 502 });
    const answering = () => Response.json({ data: 7 });

    // Found gone, only the texts, where nothing reaches the bus; found back, once each, and not at every read after.
    for (const [reply, expected] of [
      [failing, reads(atGone)],
      [answering, reads(asked)],
      // A way that seems to come and go, as where the server still answers some reads with what it read before,
      // has them read again no sooner than they would be anyway.
      [failing, []],
      [answering, []],
    ] as const) {
      requests = [];
      answer = reply;
      await pass(3 * 251);
      expect(seldom().sort()).toEqual([...expected].sort());
    }
  });

  test("the polls of a word hear a write's answer at once, and not a read that went before it", async () => {
    let answerRead = (_: unknown) => {};
    answer = ({ method }) =>
      method === "PUT"
        ? Response.json({ data: 0x2d00 })
        : new Promise((resolve) => {
            answerRead = (body) => resolve(Response.json(body));
          });
    const [word, bit] = [vi.fn(), vi.fn()];
    unit.subscribeParameter("eeprom", 3, word);
    unit.subscribeBit("eeprom", 3, 8, bit);
    await pass(0);
    expect(await unit.setParameter("eeprom", 3, 0x2d00)).toEqual(ok(0x2d00));
    // The read under way is answered after the write, with what the server had before it.
    answerRead({ data: 0x1e00 });
    await pass(0);
    expect(word.mock.calls.map(([result]) => result)).toEqual([ok(0x2d00)]);
    expect(bit.mock.calls.map(([result]) => result)).toEqual([ok(true)]);
    await pass(251);
    answerRead({ data: 0x2d01 });
    await pass(0);
    expect(word.mock.lastCall?.[0]).toEqual(ok(0x2d01));
  });

  test("the polls of a text hear a write's answer at once, and not a read that went before it", async () => {
    let answerRead = (_: unknown) => {};
    answer = ({ method }) =>
      method === "PUT"
        ? Response.json({ data: "Hall" })
        : new Promise((resolve) => {
            answerRead = (body) => resolve(Response.json(body));
          });
    const text = vi.fn();
    unit.subscribeString("eeprom", 16, text);
    await pass(0);
    expect(await unit.setParameterString("eeprom", 16, "Hall")).toEqual(ok("Hall"));
    answerRead({ data: "Roof" });
    await pass(0);
    expect(text.mock.calls.map(([result]) => result)).toEqual([ok("Hall")]);
  });

  test("a write of a word of a range has the range read again, and not given a read that went before it", async () => {
    let answerRead = (_: unknown) => {};
    answer = ({ method }) =>
      method === "PUT"
        ? Response.json({ data: 0x0002 })
        : new Promise((resolve) => {
            answerRead = (body) => resolve(Response.json(body));
          });
    const count = vi.fn();
    unit.subscribeParameterRange("eeprom", 24, 2, count);
    await pass(0);
    expect(await unit.setParameter("eeprom", 25, 0x0002)).toEqual(ok(0x0002));
    // The read under way is answered after the write, with what the server had before it.
    answerRead({ data: [0x0001, 0xffff] });
    await pass(0);
    expect(count).not.toHaveBeenCalled();
    expect(requests.at(-1)).toBe(`GET ${UNIT}/eeprom/param/24-26`);
    answerRead({ data: [0x0001, 0x0002] });
    await pass(0);
    expect(count.mock.calls.map(([result]) => result)).toEqual([ok([0x0001, 0x0002])]);
  });

  test.each<[string, (value: number) => Promise<unknown>, unknown]>([
    ["a bit, whose answer gives only that bit,", () => unit.setParameterBit("eeprom", 3, 8, true), { data: true }],
    ["a word that is not answered", (value) => unit.setParameter("eeprom", 3, value), SILENT],
  ])("a write of %s has its word read again at once", async (_, write, body) => {
    unit.subscribeParameter("eeprom", 3, vi.fn());
    await pass(0);
    requests = [];
    answer = () => Response.json(body);
    await write(0x2d00);
    answer = () => Response.json({ data: 0x2d00 });
    await pass(1);
    expect(requests).toEqual([expect.stringMatching(/^PUT /), `GET ${UNIT}/eeprom/param/3`]);
  });

  test("a lasting bad reply is logged when it begins, and again only after an answer", async () => {
    const logged = vi.mocked(console.error);
    answer = () => new Response("Bad gateway");
    unit.subscribeParameter("ram", 5, vi.fn());
    await pass(10 * 251);
    expect(logged.mock.calls).toHaveLength(1);
    answer = () => Response.json({ data: 7 });
    await pass(251);
    answer = () => new Response("Bad gateway");
    await pass(251);
    expect(logged.mock.calls).toHaveLength(2);
  });
});
