export { Button, ButtonClose, type ButtonProps } from "./buttons/Button";
export { ButtonGroup } from "./buttons/ButtonGroup";
export { ButtonOpenFile } from "./buttons/ButtonOpenFile";
export { Link } from "./buttons/Link";
export { ErrorContainer } from "./feedback/ErrorContainer";
export { ProgressBar } from "./feedback/ProgressBar";
export { BareCheckbox, BareRadio, Checkbox, Radio, RadioImage, ToggleSwitch } from "./fields/choices";
export { Input } from "./fields/Input";
export { InputText } from "./fields/InputText";
export { Select, type SelectOption } from "./fields/Select";
export {
  BaseDialog,
  DialogButtons,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogHeading,
  DialogTrigger,
  keepsDialogsOpen,
} from "./floating/BaseDialog";
export { Dialog, DialogWithoutModal } from "./floating/Dialog";
export { FloatingPortal, OverlayLayer } from "./floating/OverlayLayer";
export { LargeTooltip, Tooltip } from "./floating/Tooltip";
export { Icons } from "./Icons";
export { Accordion } from "./layout/Accordion";
export { BaseCard, FormCard, HFlex } from "./layout/boxes";
export { Table } from "./layout/Table";
export { BingoContainer, BingoNumber } from "./pickers/Bingo";
export { FirecellPicker } from "./pickers/FirecellPicker";
export { NumberPicker } from "./pickers/NumberPicker";
export { formatRanges, parseRanges } from "./pickers/ranges";
export { VumoAddrPicker } from "./pickers/VumoAddrPicker";
