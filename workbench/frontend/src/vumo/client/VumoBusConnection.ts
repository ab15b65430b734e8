import type * as z from "zod";
import { sleep } from "@/common/utils";
import { rememberRefusal } from "../refusals";
import type { BusConnectionProps, CommunicationError, CommunicationResult, MemType, VumoUnit } from "../types";
import { isParameterRange, vumoAddrToString } from "../utils";
import { type AgentDisconnectListener, type AgentStateListener, AgentSubscription } from "./AgentSubscription";
import { buildPath, type PathSegment } from "./buildPath";
import { notify } from "./notify";
import { PollScheduler, type ResultListener } from "./PollScheduler";
import { readUploadReply, type UploadCfgResult } from "./readUploadReply";
import {
  paramBitSchema,
  paramRangeSchema,
  paramSchema,
  paramStringSchema,
  parseResponse,
  plainRefusalIn,
  refusalIn,
  typeEnquirySchema,
  type UploadCfgProgress,
} from "./replies";
import type { VumoServerConnection } from "./VumoServerConnection";
import { VumoUnitConnection } from "./VumoUnitConnection";

const REQUEST_TIME_LIMIT_MS = 5000;
const DISCONNECT_TIME_LIMIT_MS = 200;
const FAST_POLL_MS = 251;
const SLOW_POLL_MS = 10_000;
/** Failures that come from the client or the local server, and so tell nothing of how a unit answers. */
const NOT_FROM_THE_BUS: readonly CommunicationError[] = ["disconnected", "vumoServerError", "connectionRefused"];
/**
 * The errors that say that nothing reaches the unit, whatever was asked: the way to it is gone. Others may belong to
 * what was asked, as a unit may stay silent on a parameter that it lacks and answer all else.
 */
export const UNREACHED: readonly CommunicationError[] = [
  "centralUnreachable",
  "networkError",
  "vumoNetError",
  "busShorted",
  "failedSending",
];
/** Of those, the errors that say that the way to the whole bus is gone, not only the bus's line. */
const NETWORK_GONE: readonly CommunicationError[] = ["centralUnreachable", "networkError", "vumoNetError"];
const TYPE_ENQUIRY_KEY = "typeEnquiry";
const STRING_KEY = "string";
/** The parameters that a text read or written by the string routes spans. */
export const WORDS_PER_STRING = 16;

/** The end of a range is exclusive. */
function paramRange(start: number, length: number): string {
  return `${start}-${start + length}`;
}

function withData(method: "PUT" | "POST", data: unknown): RequestInit {
  return { method, headers: { "Content-Type": "application/json" }, body: JSON.stringify({ data }) };
}

/**
 * Hears how a unit answered a request: with a value, or with the error of the bus, and when, in milliseconds on the
 * clock of `Date.now`. The scan agent's answers come with the time that it read them, so they may come late.
 */
export type AnswerListener = (unit: VumoUnit, result: CommunicationResult<unknown>, at: number) => void;

function unitName(unit: VumoUnit): string {
  return unit === "central" ? unit : vumoAddrToString(unit);
}

function readKey(kind: string, unit: VumoUnit, ...location: [MemType, number] | []): string {
  return [kind, unitName(unit), ...location].join("/");
}

const RANGE_KEY = "range";

function rangeKey(unit: VumoUnit, memType: MemType, index: number, length: number): string {
  return `${readKey(RANGE_KEY, unit, memType, index)}/${length}`;
}

/** Whether `key`, of a poll of `subscribeParameterRange`, reads any of `count` words of `unit` from `first` on. */
function rangeReads(key: string, unit: VumoUnit, memType: MemType, first: number, count: number): boolean {
  const prefix = `${[RANGE_KEY, unitName(unit), memType].join("/")}/`;
  if (!key.startsWith(prefix)) {
    return false;
  }
  const [start = Number.NaN, length = Number.NaN] = key.slice(prefix.length).split("/").map(Number);
  return start < first + count && first < start + length;
}

/** Stands in `wayGone` for the way to every unit of the bus. */
const WHOLE_BUS = "bus";

/**
 * One bus on the local server. Trouble on the bus or with the server comes back as an error result; only a reply of
 * an unknown shape throws. The owner must call `disconnect`, or the server keeps the port.
 */
export class VumoBusConnection {
  readonly serverConnection: VumoServerConnection;
  readonly busConnection: BusConnectionProps;

  private readonly scheduler = new PollScheduler();
  private readonly agentSubscriptions = new Set<AgentSubscription>();
  private readonly outstandingRequests = new Set<Promise<unknown>>();
  private readonly answerListeners = new Set<AnswerListener>();
  private readonly askedListeners = new Set<() => void>();
  /** Whether anything has been asked over this bus, by a request or through the scan agent. */
  private asked = false;
  /** The units, by name, whose last answer that told of the way to them said that it is gone. */
  private readonly wayGone = new Set<string>();
  private disconnection: Promise<void> | undefined;

  constructor(serverConnection: VumoServerConnection, busConnection: BusConnectionProps) {
    this.serverConnection = serverConnection;
    this.busConnection = busConnection;
  }

  get hasDisconnected(): boolean {
    return this.disconnection !== undefined;
  }

  get hasAsked(): boolean {
    return this.asked;
  }

  toUnitConnection(unit: VumoUnit): VumoUnitConnection {
    return new VumoUnitConnection(this, unit);
  }

  getTypeEnquiry(unit: VumoUnit) {
    return this.fetchAndParse(typeEnquirySchema, [unit, "type-enquiry"], {}, readKey(TYPE_ENQUIRY_KEY, unit));
  }

  getParameter(unit: VumoUnit, memType: MemType, index: number) {
    return this.onParameters(index, 1, () => this.fetchAndParse(paramSchema, [unit, memType, "param", index]));
  }

  /** Like every write, gives the value that the unit answered with; the polls of the word hear it too. */
  setParameter(unit: VumoUnit, memType: MemType, index: number, value: number) {
    const path = [unit, memType, "param", index];
    return this.onParameters(index, 1, () =>
      this.tellRangesWritten(
        unit,
        memType,
        index,
        1,
        this.tellWritten(
          readKey("param", unit, memType, index),
          this.fetchAndParse(paramSchema, path, withData("PUT", value)),
        ),
      ),
    );
  }

  getParameterBit(unit: VumoUnit, memType: MemType, index: number, bit: number) {
    return this.onParameters(index, 1, () =>
      this.fetchAndParse(paramBitSchema, [unit, memType, "param", index, "bit", bit]),
    );
  }

  setParameterBit(unit: VumoUnit, memType: MemType, index: number, bit: number, value: boolean) {
    const path = [unit, memType, "param", index, "bit", bit];
    // The answer gives the bit alone, so the polls of the word read it again.
    const written = () => this.fetchAndParse(paramBitSchema, path, withData("PUT", value));
    return this.onParameters(index, 1, () =>
      this.tellRangesWritten(
        unit,
        memType,
        index,
        1,
        this.tellWritten(readKey("param", unit, memType, index), written(), false),
      ),
    );
  }

  getParameterRange(unit: VumoUnit, memType: MemType, index: number, length: number) {
    const path = [unit, memType, "param", paramRange(index, length)];
    return this.onParameters(index, length, () => this.fetchAndParse(paramRangeSchema, path));
  }

  setParameterRange(unit: VumoUnit, memType: MemType, index: number, values: readonly number[]) {
    const range = paramRange(index, values.length);
    const path = [unit, memType, "param", range];
    return this.onParameters(index, values.length, () =>
      this.fetchAndParse(paramRangeSchema, path, withData("PUT", values)),
    );
  }

  getParameterString(unit: VumoUnit, memType: MemType, index: number) {
    const path = [unit, memType, "string", paramRange(index, WORDS_PER_STRING)];
    const key = readKey(STRING_KEY, unit, memType, index);
    return this.onParameters(index, WORDS_PER_STRING, () => this.fetchAndParse(paramStringSchema, path, {}, key));
  }

  setParameterString(unit: VumoUnit, memType: MemType, index: number, text: string) {
    const range = paramRange(index, WORDS_PER_STRING);
    const path = [unit, memType, "string", range];
    // The answer gives the text that the unit holds, which the polls of the text hear too.
    return this.onParameters(index, WORDS_PER_STRING, () =>
      this.tellWritten(
        readKey(STRING_KEY, unit, memType, index),
        this.fetchAndParse(paramStringSchema, path, withData("PUT", text)),
      ),
    );
  }

  /** Cancelling only silences `onProgress`: the upload goes on, and its result still arrives. */
  uploadCfg(
    unit: VumoUnit,
    cfgText: string,
    onProgress: (progress: UploadCfgProgress) => void,
  ): [cancel: () => void, result: Promise<UploadCfgResult>] {
    let cancelled = false;
    const report = (progress: UploadCfgProgress) => {
      if (!cancelled) {
        onProgress(progress);
      }
    };
    const cancel = () => {
      cancelled = true;
    };
    const request = this.fetch([unit, "cfg"], (path) => this.serverConnection.fetch(path, withData("POST", cfgText)));
    const result = request.then((reply) =>
      reply.type === "ok" ? readUploadReply(reply.value, report, (reason) => this.refused(reason)) : reply.error,
    );
    // A refused script reached no unit, and so tells nothing of one.
    result.then((outcome) => {
      if (typeof outcome === "string") {
        this.tellAnswer(
          unit,
          outcome === "completed" ? { type: "ok", value: outcome } : { type: "error", error: outcome },
          Date.now(),
        );
      }
    });
    return [cancel, result];
  }

  subscribeTypeEnquiry(unit: VumoUnit, callback: ResultListener<string>): () => void {
    const read = () => this.getTypeEnquiry(unit);
    return this.scheduler.subscribe(
      { readKey: readKey(TYPE_ENQUIRY_KEY, unit), read, interval: SLOW_POLL_MS },
      callback,
    );
  }

  subscribeParameter(unit: VumoUnit, memType: MemType, index: number, callback: ResultListener<number>): () => void {
    const read = () => this.getParameter(unit, memType, index);
    const key = readKey("param", unit, memType, index);
    return this.scheduler.subscribe({ readKey: key, read, interval: FAST_POLL_MS }, callback);
  }

  /**
   * Reads `length` words in one request, so that a value of several words, such as a count of two, comes from one
   * moment: polled a word at a time, a count whose low word wraps between the reads would be off by 65,536.
   */
  subscribeParameterRange(
    unit: VumoUnit,
    memType: MemType,
    index: number,
    length: number,
    callback: ResultListener<number[]>,
  ): () => void {
    const read = () => this.getParameterRange(unit, memType, index, length);
    const key = rangeKey(unit, memType, index, length);
    return this.scheduler.subscribe({ readKey: key, read, interval: FAST_POLL_MS }, callback);
  }

  /** Reads the whole word, so that all listeners of one parameter share a request. */
  subscribeBit(
    unit: VumoUnit,
    memType: MemType,
    index: number,
    bit: number,
    callback: ResultListener<boolean>,
  ): () => void {
    return this.subscribeParameter(unit, memType, index, (result, read) =>
      callback(result.type === "ok" ? { type: "ok", value: (result.value & (1 << bit)) !== 0 } : result, read),
    );
  }

  subscribeString(unit: VumoUnit, memType: MemType, index: number, callback: ResultListener<string>): () => void {
    const read = () => this.getParameterString(unit, memType, index);
    const interval = memType === "ram" ? FAST_POLL_MS : SLOW_POLL_MS;
    return this.scheduler.subscribe({ readKey: readKey(STRING_KEY, unit, memType, index), read, interval }, callback);
  }

  /**
   * Every answer that a unit gives on this bus, to any request, as it comes: how the unit last answered is known from
   * the latest of them. Gives the function that stops it.
   */
  subscribeAnswers(listener: AnswerListener): () => void {
    this.answerListeners.add(listener);
    return () => this.answerListeners.delete(listener);
  }

  /** Hears once that something is asked over this bus for the first time. Gives the function that stops it. */
  subscribeAsked(listener: () => void): () => void {
    this.askedListeners.add(listener);
    return () => this.askedListeners.delete(listener);
  }

  /** The agent's results of the modules are told as answers too, each once, when it brings a newer one. */
  subscribeAgent(onStateUpdate: AgentStateListener, onDisconnect: AgentDisconnectListener): AgentSubscription {
    const { vumoServerAddr, authToken } = this.serverConnection;
    const url = vumoServerAddr.replace(/^http:/, "ws:") + buildPath(this.busConnection, "agent");
    const told = new Map<string, number>();
    const onState: AgentStateListener = (state, clientId) => {
      const fresh = state.modules
        .map(([addr, result]) => ({ addr, result, at: result.time.getTime() }))
        .filter(({ addr, at }) => at > (told.get(vumoAddrToString(addr)) ?? Number.NEGATIVE_INFINITY));
      for (const { addr, result, at } of fresh.sort((a, b) => a.at - b.at)) {
        told.set(vumoAddrToString(addr), at);
        const answer: CommunicationResult<unknown> =
          "error" in result ? { type: "error", error: result.error } : { type: "ok", value: result.dataPoints };
        this.tellAnswer(addr, answer, at);
      }
      onStateUpdate(state, clientId);
    };
    const subscription = new AgentSubscription(url, authToken, onState, onDisconnect, () =>
      this.agentSubscriptions.delete(subscription),
    );
    this.agentSubscriptions.add(subscription);
    this.markAsked();
    return subscription;
  }

  /** Refuses new requests at once, since any would reopen the bus, and releases it when those under way have ended. */
  disconnect(): Promise<void> {
    this.scheduler.clear();
    for (const subscription of this.agentSubscriptions) {
      subscription.unsubscribe();
    }
    this.disconnection ??= Promise.allSettled(this.outstandingRequests).then(() => this.releaseBus());
    return this.disconnection;
  }

  /** The time limit ends the wait but not the request: on a busy computer it must still get through. */
  private async releaseBus(): Promise<void> {
    const request = this.serverConnection
      .fetch(buildPath(this.busConnection), { method: "DELETE", keepalive: true })
      .catch((error) => console.error(`Failed to disconnect. Error: ${error}`));
    await Promise.race([request, sleep(DISCONNECT_TIME_LIMIT_MS)]);
  }

  /**
   * Tells the polls of `key` of a write once it is answered: with the answer where `givesWord`, else only that the
   * word was written. Whatever came back, the unit may hold something else than they read before.
   */
  private async tellWritten<T>(
    key: string,
    request: Promise<CommunicationResult<T>>,
    givesWord = true,
  ): Promise<CommunicationResult<T>> {
    try {
      const answer = await request;
      this.scheduler.written(key, givesWord ? answer : undefined);
      return answer;
    } catch (error) {
      this.scheduler.written(key);
      throw error;
    }
  }

  /**
   * Tells the polls of ranges that hold a word written by `request` once it is answered, so that they read again and a
   * read of theirs under way, which may give what the unit held before, is not shown.
   */
  private async tellRangesWritten<T>(
    unit: VumoUnit,
    memType: MemType,
    first: number,
    count: number,
    request: Promise<CommunicationResult<T>>,
  ): Promise<CommunicationResult<T>> {
    try {
      return await request;
    } finally {
      this.scheduler.writtenWhere((key) => rangeReads(key, unit, memType, first, count));
    }
  }

  /** A parameter that no telegram can name is refused here; the server would not know the path. */
  private onParameters<T>(
    first: number,
    count: number,
    request: () => Promise<CommunicationResult<T>>,
  ): Promise<CommunicationResult<T>> {
    return isParameterRange(first, count) ? request() : Promise.resolve({ type: "error", error: "invalidValue" });
  }

  /** `pollKey` is the key of the poll that this read serves, if any. */
  private async fetchAndParse<T>(
    schema: z.ZodType<T>,
    segments: PathSegment[],
    options: RequestInit = {},
    pollKey?: string,
  ): Promise<CommunicationResult<T>> {
    const body = await this.fetch(segments, (path) => this.fetchTextInTime(path, options));
    const result = body.type === "ok" ? this.readReply(body.value, schema) : body;
    this.tellAnswer(segments[0], result, Date.now(), pollKey);
    return result;
  }

  /** The server's refusal of the bus gives `connectionRefused`, whose text tells the server's reason. */
  private readReply<T>(text: string, schema: z.ZodType<T>): CommunicationResult<T> {
    const value: unknown = JSON.parse(text);
    const refusal = refusalIn(value);
    if (refusal === undefined) {
      return parseResponse(value, schema);
    }
    this.refused(refusal);
    return { type: "error", error: "connectionRefused" };
  }

  private refused(reason: string): void {
    rememberRefusal(this.busConnection, reason);
  }

  /**
   * Only the bus's answers: a request that the client refused or that the local server lost says nothing of a unit.
   * Where an answer finds the way to a unit back after it was found gone, what its slow polls read before (its type,
   * its texts in EEPROM) may be of a unit since swapped, so they are read again at once rather than up to 10 s later;
   * the read that answered needs no second asking. A network that is gone concerns every unit on the bus.
   */
  private tellAnswer(
    first: PathSegment | undefined,
    answer: CommunicationResult<unknown>,
    at: number,
    pollKey?: string,
  ): void {
    const unit = first === "central" || typeof first === "object" ? first : undefined;
    if (unit === undefined || (answer.type === "error" && NOT_FROM_THE_BUS.includes(answer.error))) {
      return;
    }
    if (answer.type === "ok" || UNREACHED.includes(answer.error)) {
      this.followWay(unitName(unit), answer.type === "error" ? answer.error : undefined, pollKey);
    }
    for (const listener of this.answerListeners) {
      notify((told) => listener(unit, told, at), answer);
    }
  }

  /**
   * Keeps `wayGone` with an answer, or with an error that says the way is gone. Where an answer shows the way back,
   * what was read seldom before is read again. Where the network or the adapter is found gone, so that nothing that is
   * asked reaches the bus, the texts read seldom are read again too, rather than shown as they were for up to 10 s; the
   * title bar and the version box follow the answers by themselves, and the type is not asked again.
   */
  private followWay(name: string, failure: CommunicationError | undefined, pollKey: string | undefined): void {
    const isSlow = (key: string, interval: number) => interval > FAST_POLL_MS && key !== pollKey;
    if (failure) {
      const way = NETWORK_GONE.includes(failure) ? WHOLE_BUS : name;
      if (way === WHOLE_BUS && !this.wayGone.has(WHOLE_BUS)) {
        this.scheduler.refresh("gone", (key, interval) => isSlow(key, interval) && key.startsWith(`${STRING_KEY}/`));
      }
      this.wayGone.add(way);
      return;
    }
    const isWholeBus = this.wayGone.has(WHOLE_BUS);
    if (!isWholeBus && !this.wayGone.has(name)) {
      return;
    }
    // An answer shows the whole way back.
    this.wayGone.delete(name);
    this.wayGone.delete(WHOLE_BUS);
    const isOfUnit = (key: string) => isWholeBus || key.split("/")[1] === name;
    this.scheduler.refresh("back", (key, interval) => isSlow(key, interval) && isOfUnit(key));
  }

  private markAsked(): void {
    if (!this.asked) {
      this.asked = true;
      for (const listener of this.askedListeners) {
        listener();
      }
    }
  }

  private async fetchTextInTime(path: string, options: RequestInit): Promise<string> {
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), REQUEST_TIME_LIMIT_MS);
    try {
      const response = await this.serverConnection.fetch(path, { ...options, signal: abort.signal });
      const text = await response.text();
      // Read as the same refusal that other routes give as a JSON string.
      const refusal = plainRefusalIn(response, text);
      return refusal === undefined ? text : JSON.stringify(refusal);
    } finally {
      clearTimeout(timer);
    }
  }

  /** The guard around every request: refused after `disconnect`, counted while under way, and never throwing. */
  private async fetch<T>(segments: PathSegment[], send: (path: string) => Promise<T>): Promise<CommunicationResult<T>> {
    if (this.hasDisconnected) {
      return { type: "error", error: "disconnected" };
    }
    const path = buildPath(this.busConnection, ...segments);
    this.markAsked();
    const request = send(path);
    this.outstandingRequests.add(request);
    try {
      return { type: "ok", value: await request };
    } catch (error) {
      console.error(`Failed to fetch ${path} Error: ${error}`);
      return { type: "error", error: "vumoServerError" };
    } finally {
      this.outstandingRequests.delete(request);
    }
  }
}
