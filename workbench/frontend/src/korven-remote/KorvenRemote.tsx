import { useCallback, useMemo, useState } from "react";
import { useTranslation } from "react-i18next";
import type { VumoUnitConnection } from "@/vumo/client";
import { orServerError } from "@/vumo/client/replies";
import { useConnection } from "@/vumo/connection";
import type { CommunicationError, CommunicationResult } from "@/vumo/types";
import { okValue, usePolled } from "@/vumo/usePolled";
import { communicationErrorText } from "@/vumo/utils";
import styles from "./KorvenRemote.module.css";
import {
  ATTRIBUTES_PARAM,
  BUTTONS,
  decodeAttributes,
  displayCells,
  KEYS_PARAM,
  LED_PARAM,
  LEDS,
  ROW_PARAMS,
} from "./panel";

/** Long enough for the unit to see a press and clear its bit. */
const KEY_REST_MS = 500;

function useWord(central: VumoUnitConnection, param: number): CommunicationResult<number> | undefined {
  const [word] = usePolled<number>(
    central,
    useCallback((unit, listener) => unit.subscribeParameter("ram", param, listener), [param]),
  );
  return word;
}

function useText(central: VumoUnitConnection, param: number): CommunicationResult<string> | undefined {
  const [text] = usePolled<string>(
    central,
    useCallback((unit, listener) => unit.subscribeString("ram", param, listener), [param]),
  );
  return text;
}

function errorOf(result: CommunicationResult<unknown> | undefined): CommunicationError | undefined {
  return result?.type === "error" ? result.error : undefined;
}

type Button = (typeof BUTTONS)[number];

/**
 * `onPressed` gets why the press failed, or nothing once it went through. The unit clears a key's bit once it has
 * acted on it, perhaps before it answers, so the bit of the answer says nothing; only a failure does.
 */
function Key({ button, central, onPressed }: KeyProps) {
  const [isPressed, setIsPressed] = useState(false);
  function press() {
    orServerError(central.setParameterBit("ram", KEYS_PARAM, button.bit, true)).then((answer) =>
      onPressed(answer.type === "error" ? answer.error : undefined),
    );
    setIsPressed(true);
    setTimeout(() => setIsPressed(false), KEY_REST_MS);
  }
  return (
    <button
      type="button"
      data-key={button.keyboardKey}
      disabled={isPressed}
      style={{ gridRow: button.row, gridColumn: button.column }}
      onClick={press}
    >
      {button.label}
    </button>
  );
}

type KeyProps = { button: Button; central: VumoUnitConnection; onPressed: (failure?: CommunicationError) => void };

function FrontPanel({ central }: { central: VumoUnitConnection }) {
  const { t } = useTranslation();
  // The latest press that failed, until one goes through; the display, read again, shows what the unit did.
  const [failedPress, setFailedPress] = useState<{ button: Button; failure: CommunicationError }>();
  const attributesRead = useWord(central, ATTRIBUTES_PARAM);
  const textsRead = [
    useText(central, ROW_PARAMS[0]),
    useText(central, ROW_PARAMS[1]),
    useText(central, ROW_PARAMS[2]),
    useText(central, ROW_PARAMS[3]),
  ];
  const ledsRead = useWord(central, LED_PARAM);
  const attributes = okValue(attributesRead);
  const leds = okValue(ledsRead);
  const bus = central.busConnection.busConnection;
  if (attributes === undefined || leds === undefined) {
    // Nothing is drawn before the first answers; once a read has failed, the page says so rather than stay empty.
    const failure = errorOf(attributesRead) ?? errorOf(ledsRead);
    return failure ? (
      <p role="alert" className={styles.failure}>
        {t("korven_remote.not_read", { reason: communicationErrorText(failure, bus, t) })}
      </p>
    ) : null;
  }
  const shape = decodeAttributes(attributes);
  const unreadRows = textsRead.flatMap((text, row) => (row < shape.rows && errorOf(text) ? [row] : []));
  const [firstUnread] = unreadRows;
  const rowFailure = firstUnread === undefined ? undefined : errorOf(textsRead[firstUnread]);
  return (
    <>
      <div className={styles.panel}>
        <ul className={styles.leds}>
          {LEDS.map(({ name, bit }) => (
            <li key={name} data-led={name} data-lit={(leds & (1 << bit)) !== 0}>
              {name}
            </li>
          ))}
        </ul>
        <output className={styles.display}>
          {displayCells(shape, textsRead.map(okValue), unreadRows).map(
            ({ position, character, isCursor, isUnread }) => (
              <span key={position} data-cursor={isCursor} data-unread={isUnread}>
                {character}
              </span>
            ),
          )}
        </output>
        <div className={styles.keys}>
          {BUTTONS.map((button) => (
            <Key
              key={button.bit}
              button={button}
              central={central}
              onPressed={(failure) => setFailedPress(failure && { button, failure })}
            />
          ))}
        </div>
      </div>
      {rowFailure && (
        <p role="alert" className={styles.failure}>
          {t("korven_remote.rows_not_read", {
            rows: unreadRows.map((row) => row + 1).join(", "),
            reason: communicationErrorText(rowFailure, bus, t),
          })}
        </p>
      )}
      {failedPress && (
        <p role="alert" className={styles.failure}>
          {t("korven_remote.key_failed", {
            key: failedPress.button.label,
            reason: communicationErrorText(failedPress.failure, bus, t),
          })}
        </p>
      )}
    </>
  );
}

/** Mirrors the front panel of the bus's central unit. */
export function KorvenRemote() {
  const { t } = useTranslation();
  const bus = useConnection("bus", "request");
  // The server has no way to a central unit's memory on a serial bus.
  const central = useMemo(
    () => (bus?.busConnection.type === "net" ? bus.toUnitConnection("central") : undefined),
    [bus],
  );
  return (
    <div className={styles.page}>
      {central ? <FrontPanel central={central} /> : bus && <p>{t("korven_remote.network_only")}</p>}
    </div>
  );
}
