import { createContext, useContext } from "react";
import { useTranslation } from "react-i18next";
import { ErrorTip } from "../shared/tips";
import { selectActiveError, useSmokeConfigStore } from "../store";

/** Tips float above everything, so they have to be put away while the side panel covers their fields. */
export const TipsHiddenContext = createContext(false);

type ValidationTipProps = {
  /** The field's element; the error of a project without modules names none. */
  field?: string;
  values?: Record<string, string | number>;
  /** Why the field's last edit was not taken: shown in place of the error, which is about the text that stays. */
  refused?: string;
};

/** Shows the active validation error while that names this field. */
export function ValidationTip({ field, values, refused }: ValidationTipProps) {
  const { t } = useTranslation();
  const hidden = useContext(TipsHiddenContext);
  const message = useSmokeConfigStore((state) => {
    const error = selectActiveError(state);
    if (!error || error.type === "ProjectSettings") {
      return undefined;
    }
    return field === (error.type === "Modules" ? undefined : error.childIdToFocus) ? error.message : undefined;
  });
  const text = refused ?? (message && t(message, { ...values }));
  return text && !hidden && <ErrorTip text={text} />;
}
