import { useTranslation } from "react-i18next";
import { range } from "@/common/utils";
import { NumberPicker } from "./NumberPicker";
import type { RangesPickerProps } from "./RangesPicker";

const FIRECELLS = range(99).map((index) => index + 1);

type FirecellPickerProps = Pick<RangesPickerProps, "value" | "onSelect" | "id" | "className"> & {
  disabledFirecells?: Iterable<number>;
};

export function FirecellPicker({ disabledFirecells, ...props }: FirecellPickerProps) {
  const { t } = useTranslation();
  return (
    <NumberPicker
      mode="ranges"
      options={FIRECELLS}
      disabledOptions={new Set(disabledFirecells)}
      placeholder={t("component.firecell.select_multiple")}
      {...props}
    />
  );
}
