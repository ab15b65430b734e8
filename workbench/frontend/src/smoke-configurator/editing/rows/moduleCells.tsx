import { useLayoutEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { Icons, Select, VumoAddrPicker } from "@/components";
import {
  DAMPER_PRODUCT_OPTIONS,
  GROUPS,
  getIoProductOptions,
  type Module,
  type Option,
  type SupportedDevice,
} from "@/smoke-project/model";
import { equalVumoAddrs } from "@/vumo/utils";
import { supportsGroup } from "@/vumo/VumoDevices";
import { useRefusal } from "../../shared/fields";
import {
  changeProject,
  selectModule,
  selectModuleAddress,
  selectModuleDeviceType,
  selectOccupiedAddresses,
  useSmokeConfigStore,
} from "../../store";
import { ValidationTip } from "../ValidationTip";
import styles from "./rows.module.css";

export type CellProps = { moduleId: string };

/** To the address picker, station 0 stands for its whole group. */
const GROUPS_BUT_0 = GROUPS.filter((group) => group !== 0).map((group) => ({ group, station: 0 }));

export function AddressCell({ moduleId }: CellProps) {
  const id = `${moduleId}-address`;
  const address = useSmokeConfigStore((state) => selectModuleAddress(state, moduleId));
  const device = useSmokeConfigStore((state) => selectModuleDeviceType(state, moduleId));
  const occupied = useSmokeConfigStore(selectOccupiedAddresses);
  // Only one entry is this module's own: a second one is a clash, and is to be marked.
  const own = occupied.findIndex((other) => equalVumoAddrs(other, address));
  const others = occupied.filter((_, index) => index !== own);
  return (
    <div id={id} className={styles.field}>
      <VumoAddrPicker
        id={id}
        compact
        useOnlyDamperModuleAddresses
        value={address}
        disabledAddresses={device && !supportsGroup(device) ? [...others, ...GROUPS_BUT_0] : others}
        onChange={(changed) => changeProject({ type: "changeAddress", moduleId, address: changed })}
      />
      <ValidationTip field={id} />
    </div>
  );
}

function productOptions(module: Module): Option<SupportedDevice>[] {
  if (module.type === "Damper") {
    return DAMPER_PRODUCT_OPTIONS;
  }
  return getIoProductOptions(module.type === "unknownIo" ? module.deviceType : undefined);
}

export function ProductCell({ moduleId }: CellProps) {
  const id = `${moduleId}-product`;
  const module = useSmokeConfigStore((state) => selectModule(state, moduleId));
  return (
    <div className={styles.field}>
      <Select
        id={id}
        compact
        options={productOptions(module)}
        value={module.type === "unknownIo" ? undefined : module.deviceType}
        onChange={(newDevice) => changeProject({ type: "changeDeviceType", moduleId, newDevice })}
      />
      <ValidationTip field={id} />
    </div>
  );
}

/** One line at rest; as tall as its text while it has the focus. */
export function DescriptionCell({ moduleId }: CellProps) {
  const { t } = useTranslation();
  const description = useSmokeConfigStore((state) => selectModule(state, moduleId).description);
  const [focused, setFocused] = useState(false);
  const area = useRef<HTMLTextAreaElement>(null);
  const refusal = useRefusal();

  // biome-ignore lint/correctness/useExhaustiveDependencies: the text decides the height that is measured
  useLayoutEffect(() => {
    const element = area.current;
    if (!element || !focused) {
      return;
    }
    element.style.height = `${element.scrollHeight + element.offsetHeight - element.clientHeight}px`;
    return () => {
      element.style.height = "";
    };
  }, [description, focused]);

  return (
    <div className={styles.field}>
      <textarea
        ref={area}
        id={`${moduleId}-description`}
        className={styles.description}
        aria-label={t("common.description")}
        rows={1}
        spellCheck={false}
        value={description}
        onChange={({ target }) => {
          const description = target.value.replaceAll("\n", " ");
          if (refusal.admits(description)) {
            changeProject({ type: "changeDescription", moduleId, description });
          }
        }}
        onFocus={() => setFocused(true)}
        onBlur={({ target }) => {
          setFocused(false);
          refusal.forget();
          target.scrollTo(0, 0);
        }}
      />
      <ValidationTip field={`${moduleId}-description`} refused={refusal.reason} />
    </div>
  );
}

export function RemoveButton({ moduleId }: CellProps) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      id={`${moduleId}-remove-button`}
      className={styles.removeButton}
      title={t("smoke_configurator.remove_module")}
      onClick={() => changeProject({ type: "removeModule", moduleId })}
    >
      <Icons.LightCross size={16} />
    </button>
  );
}
