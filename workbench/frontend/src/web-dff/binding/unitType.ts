import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import type { VumoUnitConnection } from "@/vumo/client";
import { orServerError } from "@/vumo/client/replies";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import { communicationErrorText, typeCodeOf, vumoAddrToString } from "@/vumo/utils";

/** What the form knows of the type of the unit that answers at its unit's address. */
export type FormType = {
  /** Asks the type: why nothing may be written to the unit now, if nothing may. */
  check: (unit: VumoUnitConnection) => Promise<string | undefined>;
  /** That the unit last said that it is of another type than the form's, in words for the user. */
  otherType: string | undefined;
};

/** Absent outside a form, where every write goes as it is. */
export const FormTypeContext = createContext<FormType | undefined>(undefined);

/**
 * The form's words are those of the type that the unit had when the form was opened on it, and another unit may take
 * its address at any time: unplugged and replaced, or a restarted central unit with another building behind it. The
 * polls cannot tell, since every type answers every word, and a swap need not leave a silence between two of them, so
 * the unit is asked its type before each write. The form's type is the first that the unit gave once the form was
 * opened on it. The type is also polled, as the form's version field does, so that values read of another type are
 * not shown as the form's once it has answered.
 */
export function useFormType(): FormType {
  const { t } = useTranslation();
  const unit = useContext(VumoUnitConnectionContext);
  const opened = useRef<{ unit: VumoUnitConnection; type: string }>(undefined);
  const shownUnit = useRef(unit);
  shownUnit.current = unit;
  const [other, setOther] = useState<{ unit: VumoUnitConnection; text: string | undefined }>();

  const judge = useCallback(
    (asked: VumoUnitConnection, typeEnquiry: string) => {
      if (opened.current?.unit !== asked) {
        opened.current = { unit: asked, type: typeCodeOf(typeEnquiry) };
      }
      const expected = opened.current.type;
      const type = typeCodeOf(typeEnquiry);
      const text =
        type === expected
          ? undefined
          : asked.unit === "central"
            ? t("web_dff.other_central_type", { type, expected })
            : t("web_dff.other_type", { address: vumoAddrToString(asked.unit), type, expected });
      if (shownUnit.current === asked) {
        // The form is drawn again only when what it knows of the type changes, and not at each poll.
        setOther((last) => (last?.unit === asked && last.text === text ? last : { unit: asked, text }));
      }
      return text;
    },
    [t],
  );

  useEffect(
    () => unit?.subscribeTypeEnquiry((answer) => answer.type === "ok" && judge(unit, answer.value)),
    [unit, judge],
  );

  const check = useCallback(
    async (asked: VumoUnitConnection) => {
      const answer = await orServerError(asked.getTypeEnquiry());
      if (answer.type === "error") {
        return t("web_dff.type_not_read", {
          reason: communicationErrorText(answer.error, asked.busConnection.busConnection, t),
        });
      }
      return judge(asked, answer.value);
    },
    [t, judge],
  );
  const otherType = other?.unit === unit ? other?.text : undefined;
  return useMemo(() => ({ check, otherType }), [check, otherType]);
}
