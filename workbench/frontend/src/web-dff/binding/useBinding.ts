import { useCallback, useContext, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { type VumoUnitConnection, WORDS_PER_STRING } from "@/vumo/client";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import {
  type BusConnectionProps,
  type CommunicationError,
  type CommunicationResult,
  MAX_PARAMETER,
  type MemType,
  type VumoUnit,
} from "@/vumo/types";
import { type Subscribe, usePolled } from "@/vumo/usePolled";
import { communicationErrorText, isParameterRange, vumoAddrToString } from "@/vumo/utils";
import { LogContext, useBottomBarReport, useIssue, type WriteFailure, WriteOutcomeContext } from "../formContext";
import { FormTypeContext } from "./unitType";

const DEFAULT_PARAMETER = 1;
/**
 * The answer that the client gives without sending the write, so that the unit holds what it was last read to. Any
 * other failure came after the write went: even a short circuit may have struck once the module had stored it. A
 * failed send too: the server tells it by an echo that differs from the telegram, or by the central unit's word, and
 * neither says what the module heard.
 */
const SENT_NOTHING: readonly CommunicationError[] = ["disconnected"];
const MEMORIES = { mtRam: "ram", mtEEprom: "eeprom" } as const;
/** The central unit's watchdog word, whose bit 15 the unit clears once it has sent the time to its modules. */
const CENTRAL_WATCHDOG_PARAM = 66;

/** The words that a control reads and writes: `count` parameters from `first` on. */
type Words = { memory: MemType; first: number; count: number };

/**
 * Whether the unit keeps the words as written, so that a read after a write tells whether it took the write. A unit
 * changes its RAM by itself (a command bit that clears once the unit has acted on it, outputs and inputs that follow
 * its terminals, a running clock); it moves or restarts at a write to EEPROM 0 and 1; and a central unit clears bit 15
 * of its watchdog word.
 */
function keepsAsWritten(unit: VumoUnit, { memory, first, count }: Words): boolean {
  const spans = (param: number) => first <= param && param < first + count;
  return memory === "eeprom" && first > 1 && !(unit === "central" && spans(CENTRAL_WATCHDOG_PARAM));
}

/** A value of the window's unit that a control shows and changes. */
export type Binding<T> = {
  /** Nothing until it has been read. */
  state: CommunicationResult<T> | undefined;
  /**
   * Shows the unit's answer once it has come, and until then what the unit was last read to hold, since the unit may
   * not take the value. True when the unit now holds the value.
   */
  write: (value: T) => Promise<boolean>;
  /**
   * Writes what `make` gives of the value that the unit holds just before, as read from the unit rather than by the
   * last poll: a control that writes some bits of a word writes the others back, and another window, or Field Manager,
   * may have written them since that poll. Nothing is written when the read fails, or `make` gives nothing. The time
   * between the read's answer and the write is still open to a writer elsewhere.
   */
  change: (make: (held: T) => T | undefined) => Promise<boolean>;
  /**
   * Why the last write did not reach the unit, or that it is not known to have, until the next one, or until a read
   * gives what it sent. A write that is not known to have reached the unit is known not to have once a read that went
   * after its answer gives another value, where the unit keeps the words as written.
   */
  failure: string | undefined;
  /** Why the control shows no value: the error of the last read, in the words of the unit's bus. */
  notRead: string | undefined;
};

/**
 * `inPart`: a value of more than one write, of which the unit took some, so that its answer, whatever it says, is not
 * that nothing was written.
 */
type Store<T> = (unit: VumoUnitConnection, value: T) => Promise<CommunicationResult<T> & { inPart?: boolean }>;
type Load<T> = (unit: VumoUnitConnection) => Promise<CommunicationResult<T>>;

/**
 * `went`: the write was sent, but its answer says nothing of what the unit holds. `inPart`: the unit took some of the
 * writes of the value.
 */
type FailureOptions = { detail?: string; went?: boolean; inPart?: boolean };

/**
 * A failed write, as the bar shows it. `reason` is why; `answeredAt`, where it went, when its answer came; `inPart`,
 * whether the unit took some of its writes.
 */
type Failure<T> = { shown: WriteFailure; sent: T | undefined; reason: string; answeredAt?: number; inPart?: boolean };

/**
 * `where` names the value in the issue log. The client sends no write to `words` that cannot be named on the bus, so
 * such a write is known not to have reached the unit.
 */
function useBinding<T>(
  subscribe: Subscribe<T>,
  store: Store<T>,
  load: Load<T>,
  where: string,
  words: Words,
): Binding<T> {
  const sendable = isParameterRange(words.first, words.count);
  const { t } = useTranslation();
  const unit = useContext(VumoUnitConnectionContext);
  const log = useContext(LogContext);
  const tellOutcome = useContext(WriteOutcomeContext);
  const formType = useContext(FormTypeContext);
  const [failure, setFailure] = useState<Failure<T>>();
  // A write that went without an answer, until a read that went after its answer has come.
  const unanswered = useRef<Failure<T>>(undefined);
  const [readAfter, setReadAfter] = useState<{ value: T; about: Failure<T> }>();
  // The server answers a read that comes while the write has the bus with what it read before, so only a read that
  // went after the write's answer tells what the unit holds since.
  const timedSubscribe = useCallback<Subscribe<T>>(
    (connection, listener) =>
      subscribe(connection, (result, read) => {
        const about = unanswered.current;
        if (about?.answeredAt !== undefined && result.type === "ok" && read && read.startedAt > about.answeredAt) {
          unanswered.current = undefined;
          setReadAfter({ value: result.value, about });
        }
        listener(result, read);
      }),
    [subscribe],
  );
  const [state, setState] = usePolled(unit, timedSubscribe);
  // A failure belongs to the unit that was written, and must not be shown for the next one that the form connects to;
  // nor may the answer to a write that went to the last one.
  const [failedUnit, setFailedUnit] = useState(unit);
  if (failedUnit !== unit) {
    setFailedUnit(unit);
    setFailure(undefined);
    unanswered.current = undefined;
  }
  const shownUnit = useRef(unit);
  shownUnit.current = unit;

  // A write whose answer was lost may still have been taken: once the unit is read to hold what was sent, the word
  // that it was not written no longer holds. The bar loses it only while it is this control's: another control may have
  // failed with the same words since.
  useEffect(() => {
    if (failure && state?.type === "ok" && state.value === failure.sent) {
      setFailure(undefined);
      unanswered.current = undefined;
      tellOutcome?.((shown) => (shown === failure.shown ? undefined : shown));
    }
  }, [state, failure, tellOutcome]);

  // Once the unit has been read to hold another value since the answer, the write is known not to have been taken.
  useEffect(() => {
    if (failure && readAfter?.about === failure && readAfter.value !== failure.sent) {
      const shown = {
        text: t(failure.inPart ? "web_dff.written_in_part" : "web_dff.not_written", { reason: failure.reason }),
      };
      setFailure({ ...failure, shown, answeredAt: undefined });
      tellOutcome?.((last) => (last === failure.shown ? shown : last));
    }
  }, [readAfter, failure, tellOutcome, t]);

  /** The log names the unit, since the form may have left it by the time the answer comes. */
  function logFailure(written: VumoUnitConnection, reason: string) {
    log(`Failed to write ${where} of ${unitText(written)}: ${reason}`);
  }

  /**
   * `detail` goes to the log only, which so tells each failure once. A write that went without an answer that the unit
   * took it may have been taken: its outcome is not known, only that it was not confirmed. A later read decides it
   * only where the unit keeps the words as written: a command bit that reads clear may have been acted on.
   */
  function fail(
    written: VumoUnitConnection,
    reason: string,
    sent: T | undefined,
    { detail, went, inPart }: FailureOptions = {},
  ) {
    const shown = {
      text: t(went ? "web_dff.not_confirmed" : inPart ? "web_dff.written_in_part" : "web_dff.not_written", { reason }),
    };
    logFailure(written, detail === undefined ? reason : `${reason}: ${detail}`);
    const judgedByRead = went && keepsAsWritten(written.unit, words);
    const failed = { shown, sent, reason, answeredAt: judgedByRead ? performance.now() : undefined, inPart };
    unanswered.current = judgedByRead ? failed : undefined;
    setFailure(failed);
    tellOutcome?.(shown);
  }

  async function write(value: T): Promise<boolean> {
    if (!unit) {
      return false;
    }
    setFailure(undefined);
    unanswered.current = undefined;
    try {
      // Another type's words mean other things: nothing is written to a unit that is not of the form's type.
      const obstacle = await formType?.check(unit);
      if (shownUnit.current !== unit) {
        logFailure(unit, obstacle ?? t("web_dff.left_unit"));
        return false;
      }
      if (obstacle) {
        fail(unit, obstacle, value);
        return false;
      }
      const answer = await store(unit, value);
      if (shownUnit.current !== unit) {
        // The form has left the unit that was written: the answer shows no more, but a failure still goes to the log.
        if (answer.type === "error") {
          logFailure(unit, communicationErrorText(answer.error, busOf(unit), t));
        } else if (answer.value !== value) {
          logFailure(unit, t("web_dff.not_taken"));
        }
        return false;
      }
      const went = answer.type === "ok" || (sendable && !SENT_NOTHING.includes(answer.error));
      if (went) {
        setState(answer);
      }
      const { inPart } = answer;
      if (answer.type === "error") {
        fail(unit, communicationErrorText(answer.error, busOf(unit), t), value, { went, inPart });
      } else if (answer.value !== value) {
        fail(unit, t("web_dff.not_taken"), value, { inPart });
      } else {
        tellOutcome?.(undefined);
      }
      return answer.type === "ok" && answer.value === value;
    } catch (error) {
      if (shownUnit.current !== unit) {
        logFailure(unit, `${t("common.vumo.error.invalidReply")}: its answer could not be read: ${String(error)}`);
        return false;
      }
      // Only a reply of a shape that the client does not know throws, and it came after the request: the unit may
      // have taken the value, so it is unknown until the next read.
      fail(unit, t("common.vumo.error.invalidReply"), value, {
        detail: `its answer could not be read: ${String(error)}`,
        went: true,
      });
      setState({ type: "error", error: "invalidReply" });
      return false;
    }
  }
  async function change(make: (held: T) => T | undefined): Promise<boolean> {
    if (!unit) {
      return false;
    }
    setFailure(undefined);
    unanswered.current = undefined;
    // Only a reply of a shape that the client does not know throws; the write has not gone.
    const held = await load(unit).catch((): CommunicationResult<T> => ({ type: "error", error: "invalidReply" }));
    if (shownUnit.current !== unit) {
      return false;
    }
    // The read tells what the unit holds, also where it fails.
    setState(held);
    if (held.type === "error") {
      fail(unit, communicationErrorText(held.error, busOf(unit), t), undefined);
      return false;
    }
    const value = make(held.value);
    return value !== undefined && write(value);
  }

  // A word of another type means something else: what was read of it is no value of the form's, and shows as unknown.
  const otherType = formType?.otherType;
  const shown: CommunicationResult<T> | undefined = otherType ? { type: "error", error: "invalidReply" } : state;
  const notRead = otherType
    ? t("web_dff.not_read", { reason: otherType })
    : state?.type === "error"
      ? t("web_dff.not_read", { reason: communicationErrorText(state.error, busOf(unit), t) })
      : undefined;
  return { state: shown, write, change, failure: failure?.shown.text, notRead };
}

function unitText({ unit }: VumoUnitConnection): string {
  return unit === "central" ? "the central unit" : vumoAddrToString(unit);
}

/** A value that was asked for but not given is shown as unknown; one not read yet, as nothing. */
export function unknownText(state: CommunicationResult<unknown> | undefined): string {
  return state?.type === "error" ? "?" : "";
}

function busOf(unit: VumoUnitConnection | undefined): BusConnectionProps | undefined {
  return unit?.busConnection.busConnection;
}

function memoryName(memory: MemType): string {
  return memory === "ram" ? "RAM" : "EEPROM";
}

export function useParameter(memory: MemType, param: number): Binding<number> {
  return useBinding<number>(
    useCallback((unit, listener) => unit.subscribeParameter(memory, param, listener), [memory, param]),
    (unit, value) => unit.setParameter(memory, param, value),
    (unit) => unit.getParameter(memory, param),
    `${memoryName(memory)} parameter ${param}`,
    { memory, first: param, count: 1 },
  );
}

/** Two words as one number. */
function pairValue(words: number[]): CommunicationResult<number> {
  const [high, low] = words;
  return high === undefined || low === undefined
    ? { type: "error", error: "invalidReply" }
    : { type: "ok", value: high * 0x10000 + low };
}

/**
 * Two parameters as one number, the high word first, read in one request so that both halves come from one moment;
 * where the module gives one word at a time, the server reads the high word again.
 */
export function useParameterPair(memory: MemType, param: number): Binding<number> {
  return useBinding<number>(
    useCallback(
      (unit, listener) =>
        unit.subscribeParameterRange(memory, param, 2, (result, read) =>
          listener(result.type === "ok" ? pairValue(result.value) : result, read),
        ),
      [memory, param],
    ),
    async (unit, value) => {
      const high = await unit.setParameter(memory, param, value >>> 16);
      if (high.type === "error") {
        return high;
      }
      // A new low word under a high word that the unit did not take would be a number that nobody asked for.
      const inPart = high.value === value >>> 16;
      const low = inPart
        ? await unit.setParameter(memory, param + 1, value & 0xffff)
        : await unit.getParameter(memory, param + 1);
      return low.type === "error"
        ? { ...low, inPart }
        : { type: "ok", value: high.value * 0x10000 + low.value, inPart };
    },
    async (unit) => {
      const words = await unit.getParameterRange(memory, param, 2);
      return words.type === "ok" ? pairValue(words.value) : words;
    },
    `${memoryName(memory)} parameters ${param} and ${param + 1}`,
    { memory, first: param, count: 2 },
  );
}

export function useParameterBit(memory: MemType, param: number, bit: number): Binding<boolean> {
  return useBinding<boolean>(
    useCallback((unit, listener) => unit.subscribeBit(memory, param, bit, listener), [memory, param, bit]),
    (unit, value) => unit.setParameterBit(memory, param, bit, value),
    async (unit) => {
      const word = await unit.getParameter(memory, param);
      return word.type === "ok" ? { type: "ok", value: (word.value & (1 << bit)) !== 0 } : word;
    },
    `bit ${bit} of ${memoryName(memory)} parameter ${param}`,
    { memory, first: param, count: 1 },
  );
}

/** A text of the unit's EEPROM, from `widget.ParameterNr` on. */
export function useParameterString(widget: { ParameterNr?: number }) {
  const { ParameterNr: param = DEFAULT_PARAMETER } = widget;
  useParameterIssue(widget, param, WORDS_PER_STRING);
  const binding = useBinding<string>(
    useCallback((unit, listener) => unit.subscribeString("eeprom", param, listener), [param]),
    (unit, value) => unit.setParameterString("eeprom", param, value),
    (unit) => unit.getParameterString("eeprom", param),
    `the text at EEPROM parameter ${param}`,
    { memory: "eeprom", first: param, count: WORDS_PER_STRING },
  );
  return { ...binding, report: useBottomBarReport({ memoryType: "mtMemText", startParam: param }) };
}

type MaskedWidget = { MemoryType?: keyof typeof MEMORIES; ParameterNr?: number; ParamMaskStr: string };

/** Logs a control whose `count` parameters from `first` on cannot all be named on the bus, and so are never read. */
export function useParameterIssue(widget: object, first: number, count: number): void {
  const beyond =
    count === 1
      ? `ParameterNr ${first} is not a parameter (0 to ${MAX_PARAMETER})`
      : `ParameterNr ${first} and the ${count - 1} after it are not all parameters (0 to ${MAX_PARAMETER})`;
  useIssue(widget, !isParameterRange(first, count) && beyond);
}

/** Where a control reads, and the pointer handlers that tell the bottom bar so. */
export function useLocation(widget: MaskedWidget, count = 1) {
  const { MemoryType = "mtRam", ParameterNr = DEFAULT_PARAMETER, ParamMaskStr } = widget;
  useParameterIssue(widget, ParameterNr, count);
  const report = useBottomBarReport({ memoryType: MemoryType, param: ParameterNr, bitMask: ParamMaskStr });
  return { memory: MEMORIES[MemoryType], param: ParameterNr, report };
}
