import { type RefObject, useContext, useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { toHex } from "@/common/utils";
import { Icons, Tooltip } from "@/components";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import { FormTypeContext } from "../binding/unitType";
import {
  type DisplayParam,
  DisplayParamContext,
  type ElementProps,
  OpenLogContext,
  type WriteFailure,
  WriteOutcomeContext,
} from "../formContext";
import { Box } from "./Box";
import styles from "./FormElement.module.css";

const DEFAULT_SIZE = 300;
/** What a form's `Height` includes beyond its client area. */
const FRAME_HEIGHT = 32;
const WORDS_PER_TEXT = 16;
const MEMORY_NAMES = { mtRam: "RAM", mtEEprom: "EEPROM", mtMemText: "EEPROM" };

function Address({ param }: { param: DisplayParam | undefined }) {
  const { t } = useTranslation();
  if (param?.memoryType === "mtMemText") {
    return <span>{`${toHex(param.startParam, "0x")}-${toHex(param.startParam + WORDS_PER_TEXT, "0x")}`}</span>;
  }
  return (
    <>
      <span>{param ? toHex(param.param, "0x") : t("web_dff.param").toUpperCase()}</span>
      <span>{param ? `0x${param.bitMask.toUpperCase()}` : t("web_dff.mask").toUpperCase()}</span>
    </>
  );
}

/**
 * The room that a failure takes in the bar, least first: the empty space, then the address's too, then the memory's,
 * and last the whole bar with the text scrolling in it, where two lines cannot hold it even there.
 * While the pointer is over a bound control, the bar shows where that control reads, and the failure keeps to the
 * space beside it, or where it cannot stand whole there, gives way until the pointer leaves; the tooltips of the bar
 * and of the control that failed hold it meanwhile.
 */
const FAILURE_ROOMS = ["space", "address", "bar", "scroll"] as const;
const HOVERED_ROOMS = ["space", "hidden"] as const;

/**
 * Gives the failure the least room in which its two lines hold it whole: on a narrow form a long text takes the
 * address's part of the bar, and then the memory's, rather than lose its end; where none holds it, it scrolls. It is
 * fitted again whenever the bar or the failure's part of it changes size, as a font that loads late or another layout
 * may make it.
 */
function useFailureRoom(failure: string | undefined, hovering: boolean) {
  const bar = useRef<HTMLElement>(null);
  const box = useRef<HTMLSpanElement>(null);
  const text = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const [footer, outer, inner] = [bar.current, box.current, text.current];
    if (!footer || !outer || !inner) {
      return;
    }
    if (failure === undefined) {
      delete footer.dataset.room;
      return;
    }
    const rooms = hovering ? HOVERED_ROOMS : FAILURE_ROOMS;
    const fit = () => {
      for (const room of rooms) {
        footer.dataset.room = room;
        if (inner.offsetHeight <= outer.clientHeight && outer.scrollWidth <= outer.clientWidth) {
          break;
        }
      }
    };
    fit();
    // Fitting settles: the bar's width is the form's, and the same width fits the same room again.
    const resized = new ResizeObserver(fit);
    resized.observe(footer);
    resized.observe(outer);
    // A text measured in a font that has not yet loaded would be measured again in it.
    document.fonts?.ready.then(fit);
    return () => resized.disconnect();
  }, [failure, hovering]);
  return { bar, box, text };
}

/**
 * Whether the memory and address parts cannot show their words whole in one line, as on a narrow form: they then take
 * a smaller font, with the address's halves one above the other, rather than clip them. Measured again whenever the
 * bar changes size or shows another place.
 */
function useNarrowParts(bar: RefObject<HTMLElement | null>, shown: string) {
  const memory = useRef<HTMLSpanElement>(null);
  const address = useRef<HTMLSpanElement>(null);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the words shown change what must fit
  useLayoutEffect(() => {
    const [footer, parts] = [bar.current, [memory.current, address.current]];
    if (!footer) {
      return;
    }
    const fit = () => {
      delete footer.dataset.narrow;
      const words = parts.flatMap((part) => (part ? [part, ...part.querySelectorAll("span")] : []));
      if (words.some((part) => part.scrollWidth > part.clientWidth)) {
        footer.dataset.narrow = "true";
      }
    };
    fit();
    const resized = new ResizeObserver(fit);
    resized.observe(footer);
    document.fonts?.ready.then(fit);
    return () => resized.disconnect();
  }, [bar, shown]);
  return { memory, address };
}

function BottomBar({ param, failure }: { param: DisplayParam | undefined; failure: string | undefined }) {
  const { t } = useTranslation();
  const openLog = useContext(OpenLogContext);
  const room = useFailureRoom(failure, param !== undefined);
  const memory = param ? MEMORY_NAMES[param.memoryType] : "MEM";
  const parts = useNarrowParts(room.bar, JSON.stringify(param ?? null));
  return (
    <footer ref={room.bar} className={styles.bar} data-idle={!param}>
      <span ref={parts.memory} className={styles.memory} data-memory={memory}>
        {memory}
      </span>
      <span ref={parts.address} className={styles.address}>
        <Address param={param} />
      </span>
      <span ref={room.box} role="alert" className={styles.failure} title={failure} data-shown={failure !== undefined}>
        <span ref={room.text}>{failure}</span>
      </span>
      {openLog && (
        <Tooltip content={t("web_dff.errors")} className={styles.issues}>
          <button type="button" aria-label={t("web_dff.errors")} onDoubleClick={openLog}>
            <Icons.Error size={16} />
          </button>
        </Tooltip>
      )}
    </footer>
  );
}

/** The root: the form's area, and under it the bar that tells where the control under the pointer reads. */
export function FormElement({ widget, children }: ElementProps<"TVUMOForm">) {
  const [param, setParam] = useState<DisplayParam>();
  const [failure, setFailure] = useState<WriteFailure>();
  // A write's failure is that of the unit that was written: the next one that the form connects to starts without one.
  const unit = useContext(VumoUnitConnectionContext);
  const [failedUnit, setFailedUnit] = useState(unit);
  if (failedUnit !== unit) {
    setFailedUnit(unit);
    setFailure(undefined);
  }
  // While another type answers at the unit's address, the bar says why the form shows no values.
  const { t } = useTranslation();
  const otherType = useContext(FormTypeContext)?.otherType;
  const width = widget.ClientWidth ?? widget.Width ?? DEFAULT_SIZE;
  const height = widget.ClientHeight ?? (widget.Height ?? DEFAULT_SIZE) - FRAME_HEIGHT;
  return (
    <div style={{ width }}>
      <Box widget={widget} style={{ position: "relative", left: 0, top: 0, width, height }}>
        <DisplayParamContext value={setParam}>
          <WriteOutcomeContext value={setFailure}>{children}</WriteOutcomeContext>
        </DisplayParamContext>
      </Box>
      <BottomBar param={param} failure={failure?.text ?? (otherType && t("web_dff.not_read", { reason: otherType }))} />
    </div>
  );
}
