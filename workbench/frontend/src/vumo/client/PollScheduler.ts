import type { CommunicationResult } from "../types";
import { notify } from "./notify";
import { orServerError } from "./replies";

/** When the read that gave a result was sent, on the clock of `performance.now`. */
export type ReadTime = { startedAt: number };
/**
 * `read` tells a result that the unit gave after an event from one that it may have given before, since the server may
 * answer a read that comes while another task has the bus with what it read earlier.
 */
export type ResultListener<T> = (result: CommunicationResult<T>, read?: ReadTime) => void;

/** A value to keep fresh. Polls with equal keys must read the same thing: one read serves them all. */
export type Poll<T> = {
  readKey: string;
  read: () => Promise<CommunicationResult<T>>;
  /** From the end of one read to the start of the next, so that a slow bus never piles up requests. */
  interval: number;
};

type Listener = Poll<unknown> & {
  callback: ResultListener<unknown> | undefined;
  deadline: number;
  /** Made due by `refresh` since its read under way started. */
  stale: boolean;
  /** When `refresh` last made it due, for each reason. */
  refreshedAt: Map<string, number>;
};

/** Serves all listeners of one bus: one read at a time, the earliest deadline first. */
export class PollScheduler {
  private listeners: Listener[] = [];
  private timer: ReturnType<typeof setTimeout> | undefined;
  private reading = false;
  /** The failure last logged for each read key, so that a lasting fault is logged once and not at every poll. */
  private readonly failures = new Map<string, string>();
  /** How many writes to what each read key reads have been answered. */
  private readonly writes = new Map<string, number>();

  subscribe<T>(poll: Poll<T>, callback: ResultListener<T>): () => void {
    const listener: Listener = {
      ...poll,
      callback: callback as ResultListener<unknown>,
      deadline: 0,
      stale: false,
      refreshedAt: new Map(),
    };
    this.listeners.push(listener);
    this.runListeners(listener.readKey);
    return () => {
      this.listeners = this.listeners.filter((other) => other !== listener);
      listener.callback = undefined;
    };
  }

  /**
   * Makes the polls that `isStale` picks due at once, as what they read last may no longer hold; a read of theirs
   * under way counts as the fresh one only where it started after this. Each is made due so for one `reason` at most
   * once in its interval: the server may answer a read that waited behind another client's with what it read before,
   * so that a way may seem to come and go, and they would otherwise be read at every turn.
   */
  refresh(reason: string, isStale: (readKey: string, interval: number) => boolean): void {
    const now = performance.now();
    const isDue = ({ refreshedAt, interval }: Listener) =>
      now - (refreshedAt.get(reason) ?? Number.NEGATIVE_INFINITY) >= interval;
    const stale = this.listeners.filter((listener) => isStale(listener.readKey, listener.interval) && isDue(listener));
    if (stale.length === 0) {
      return;
    }
    for (const listener of stale) {
      listener.deadline = 0;
      listener.stale = true;
      listener.refreshedAt.set(reason, now);
    }
    // A read under way schedules the next one when it ends; otherwise the timer set for the next is set again.
    if (!this.reading) {
      clearTimeout(this.timer);
      this.scheduleNext();
    }
  }

  /**
   * Tells the polls of `readKey` that what they read has been written, and answered with `answer`: the unit's word
   * where the answer gives it, which every listener hears at once, or else nothing that tells what the unit now holds,
   * so that they are read again at once. Controls that share a word write it whole, with the bits of the others as
   * last read: one that still had the word from before the write would write the old bits back. A read under way
   * that started before the answer may be given what the unit held before, and so is not told.
   */
  written<T>(readKey: string, answer?: CommunicationResult<T>): void {
    this.writes.set(readKey, (this.writes.get(readKey) ?? 0) + 1);
    const polls = this.listeners.filter((listener) => listener.readKey === readKey);
    if (answer?.type === "ok") {
      for (const { callback } of polls) {
        if (callback) {
          notify((told) => callback(told), answer);
        }
      }
      return;
    }
    for (const listener of polls) {
      listener.deadline = 0;
      listener.stale = true;
    }
    if (polls.length > 0 && !this.reading) {
      clearTimeout(this.timer);
      this.scheduleNext();
    }
  }

  /** Tells `written`, with nothing of what the unit now holds, to the polls whose key `reads` picks. */
  writtenWhere(reads: (readKey: string) => boolean): void {
    for (const readKey of new Set(this.listeners.map((listener) => listener.readKey).filter(reads))) {
      this.written(readKey);
    }
  }

  /** Drops every listener. A read under way is still delivered. */
  clear(): void {
    this.listeners = [];
    clearTimeout(this.timer);
  }

  private async runListeners(readKey: string): Promise<void> {
    if (this.reading) {
      return;
    }
    clearTimeout(this.timer);
    this.reading = true;
    // A page subscribes all its fields in one go; let it finish, so that they share the first read too.
    await Promise.resolve();
    await this.runListenerGroup(this.listeners.filter((listener) => listener.readKey === readKey));
    this.reading = false;
    this.scheduleNext();
  }

  private async runListenerGroup(group: Listener[]): Promise<void> {
    const [first] = group;
    if (!first) {
      console.error("runListeners got empty listener group");
      return;
    }
    let failure: string | undefined;
    for (const listener of group) {
      listener.stale = false;
    }
    const read = { startedAt: performance.now() };
    const writesBefore = this.writes.get(first.readKey);
    const result = await orServerError(first.read(), (message) => {
      failure = message;
    });
    this.logChange(first.readKey, failure);
    const now = performance.now();
    const overtaken = this.writes.get(first.readKey) !== writesBefore;
    for (const listener of group) {
      listener.deadline = listener.stale ? 0 : now + listener.interval;
      const { callback } = listener;
      if (callback && !overtaken) {
        notify((answer) => callback(answer, read), result);
      }
    }
  }

  private logChange(readKey: string, failure: string | undefined): void {
    if (failure === undefined) {
      this.failures.delete(readKey);
    } else if (failure !== this.failures.get(readKey)) {
      console.error(failure);
      this.failures.set(readKey, failure);
    }
  }

  private scheduleNext(): void {
    if (this.listeners.length === 0) {
      return;
    }
    const next = this.listeners.reduce((earliest, other) => (other.deadline < earliest.deadline ? other : earliest));
    const delay = next.deadline - performance.now();
    if (delay > 0) {
      this.timer = setTimeout(() => this.runListeners(next.readKey), Math.ceil(delay));
    } else {
      this.runListeners(next.readKey);
    }
  }
}
