import { type ChangeEvent, useRef } from "react";
import { Button, type ButtonProps } from "./Button";

type ButtonOpenFileProps = Omit<ButtonProps, "onClick" | "type"> & {
  /** The file types to offer, such as ".json". */
  accept?: string;
  onOpen?: (file: File) => void;
};

export function ButtonOpenFile({ accept, onOpen, disabled, ...props }: ButtonOpenFileProps) {
  const chooser = useRef<HTMLInputElement>(null);

  function open({ target }: ChangeEvent<HTMLInputElement>) {
    const file = target.files?.[0];
    // Without this, picking the same file again would be no change.
    target.value = "";
    if (file) {
      onOpen?.(file);
    }
  }

  return (
    <>
      <Button {...props} disabled={disabled || !onOpen} onClick={() => chooser.current?.click()} />
      <input ref={chooser} type="file" accept={accept} hidden onChange={open} />
    </>
  );
}
