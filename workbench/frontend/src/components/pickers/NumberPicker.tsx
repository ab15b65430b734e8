import { RangesPicker, type RangesPickerProps } from "./RangesPicker";
import { SinglePicker, type SinglePickerProps } from "./SinglePicker";

type NumberPickerProps = ({ mode: "single" } & SinglePickerProps) | ({ mode: "ranges" } & RangesPickerProps);

/** A field for one number or for a list such as "1-3, 5", typed or picked from a grid. */
export function NumberPicker(props: NumberPickerProps) {
  return props.mode === "single" ? <SinglePicker {...props} /> : <RangesPicker {...props} />;
}
