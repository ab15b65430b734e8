import { createContext, useCallback, useContext, useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";
import type { VumoUnitConnection } from "@/vumo/client";
import { orServerError } from "@/vumo/client/replies";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import { communicationErrorText, typeCodeOf, vumoAddrToString } from "@/vumo/utils";

/** Why nothing may be written to the unit now, if nothing may: the unit is not of the form's type, or did not say. */
export type TypeCheck = (unit: VumoUnitConnection) => Promise<string | undefined>;

/** Absent outside a form, where every write goes as it is. */
export const TypeCheckContext = createContext<TypeCheck | undefined>(undefined);

/**
 * The form's words are those of the type that the unit had when the form was opened on it, and another unit may take
 * its address at any time: unplugged and replaced, or a restarted central unit with another building behind it. The
 * polls cannot tell, since every type answers every word, and a swap need not leave a silence between two of them, so
 * the unit is asked its type before each write. The form's type is the first that the unit gave once it was opened
 * on it.
 */
export function useTypeCheck(): TypeCheck {
  const { t } = useTranslation();
  const unit = useContext(VumoUnitConnectionContext);
  const opened = useRef<{ unit: VumoUnitConnection; type: string }>(undefined);

  const learn = useCallback((asked: VumoUnitConnection, typeEnquiry: string) => {
    if (opened.current?.unit !== asked) {
      opened.current = { unit: asked, type: typeCodeOf(typeEnquiry) };
    }
    return opened.current.type;
  }, []);

  useEffect(() => {
    let isCurrent = true;
    if (unit) {
      orServerError(unit.getTypeEnquiry()).then((answer) => {
        if (isCurrent && answer.type === "ok") {
          learn(unit, answer.value);
        }
      });
    }
    return () => {
      isCurrent = false;
    };
  }, [unit, learn]);

  return useCallback(
    async (asked) => {
      const answer = await orServerError(asked.getTypeEnquiry());
      if (answer.type === "error") {
        return t("web_dff.type_not_read", {
          reason: communicationErrorText(answer.error, asked.busConnection.busConnection, t),
        });
      }
      const expected = learn(asked, answer.value);
      const type = typeCodeOf(answer.value);
      if (type === expected) {
        return undefined;
      }
      return asked.unit === "central"
        ? t("web_dff.other_central_type", { type, expected })
        : t("web_dff.other_type", { address: vumoAddrToString(asked.unit), type, expected });
    },
    [t, learn],
  );
}
