import { useTranslation } from "react-i18next";
import { Icons } from "@/components";
import type { SupportedDevice } from "@/smoke-project/model";
import { vumoAddrToString } from "@/vumo/utils";
import { changeProject } from "../../store";
import type { Gap, SectionKind } from "../sections";
import styles from "./rows.module.css";

const FILLERS: Record<SectionKind, SupportedDevice> = { damperModules: "QX2-1_004", ioModules: "T03" };

export function GapRow({ gap, kind }: { gap: Gap; kind: SectionKind }) {
  const { t } = useTranslation();
  const { hidden, emptyAddresses, firstEmptyAddress: address } = gap;
  const counts = { hidden_damper: hidden.damperModules, hidden_io: hidden.ioModules, empty_address: emptyAddresses };
  const parts = Object.entries(counts)
    .filter(([, count]) => count > 0)
    .map(([name, count]) => t(`smoke_configurator.gap.${name}.${count === 1 ? "one" : "plural"}`, { count }));
  return (
    <div className={styles.gap}>
      {parts.join(", ")}
      {address && (
        <button
          type="button"
          className={styles.roundButton}
          aria-label={`${t("common.button.add")} ${vumoAddrToString(address)}`}
          onClick={() => changeProject({ type: "addModules", deviceType: FILLERS[kind], amount: 1, address })}
        >
          <Icons.Plus size={16} />
        </button>
      )}
    </div>
  );
}
