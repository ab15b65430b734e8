import { type ReactNode, useId, useRef } from "react";
import { range } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { Field } from "../fields/Field";
import styles from "./pickers.module.css";
import { SinglePicker } from "./SinglePicker";

const GROUPS = [0, 61, 62, 63];
const STATIONS = range(63).map((index) => index + 1);
const DAMPER_MODULE_STATIONS = STATIONS.slice(0, 59);

type VumoAddrPickerProps = {
  value: Partial<VumoAddr>;
  onChange: (value: Partial<VumoAddr>) => void;
  /** The two fields get it followed by "-group" and "-station". */
  id?: string;
  label?: ReactNode;
  useOnlyDamperModuleAddresses?: boolean;
  compact?: boolean;
  disabled?: boolean;
  /** An address with station 0 disables its whole group. */
  disabledAddresses?: readonly VumoAddr[];
};

export function VumoAddrPicker(props: VumoAddrPickerProps) {
  const { value, onChange, disabled, disabledAddresses = [] } = props;
  const ownId = useId();
  const id = props.id ?? ownId;
  const stationField = useRef<HTMLInputElement>(null);
  const disabledGroups = disabledAddresses.filter(({ station }) => station === 0).map(({ group }) => group);
  const disabledStations = disabledAddresses.filter(({ group }) => group === value.group).map(({ station }) => station);
  const part = { placeholder: "--", disabled, className: styles.addressPart } as const;

  return (
    <Field
      id={`${id}-group`}
      label={props.label}
      floated
      tone={disabled ? "disabled" : "normal"}
      compact={props.compact}
    >
      <div className={styles.address}>
        <SinglePicker
          {...part}
          id={`${id}-group`}
          value={value.group}
          options={GROUPS}
          disabledOptions={new Set(disabledGroups)}
          onSelect={(group) => onChange({ group, station: value.station })}
          onOptionSelected={() => stationField.current?.focus()}
        />
        :
        <SinglePicker
          {...part}
          id={`${id}-station`}
          inputRef={stationField}
          value={value.station}
          options={props.useOnlyDamperModuleAddresses ? DAMPER_MODULE_STATIONS : STATIONS}
          disabledOptions={new Set(disabledStations)}
          onSelect={(station) => onChange({ group: value.group, station })}
          onOptionSelected={() => stationField.current?.blur()}
        />
      </div>
    </Field>
  );
}
