import { FloatingFocusManager, useClick, useDismiss, useFloating, useInteractions, useRole } from "@floating-ui/react";
import clsx from "clsx";
import {
  type ComponentProps,
  cloneElement,
  createContext,
  type HTMLProps,
  type ReactElement,
  type ReactNode,
  useContext,
  useId,
  useState,
} from "react";
import { Button, type ButtonProps } from "../buttons/Button";
import styles from "./Dialog.module.css";
import { FloatingPortal } from "./OverlayLayer";

/** Spread on an element whose clicks are not to count as clicks outside an open dialog. */
export const keepsDialogsOpen = { "data-keeps-dialogs-open": "" };

function dismissesDialogs({ target }: MouseEvent): boolean {
  return !(target instanceof Element && target.closest("[data-keeps-dialogs-open]"));
}

type DialogState = {
  /** Given from outside together with `onOpenChange`; otherwise the dialog keeps its own. */
  open?: boolean;
  onOpenChange?: (open: boolean) => void;
  initialOpen?: boolean;
};

function useDialog({ open: givenOpen, onOpenChange, initialOpen = false }: DialogState) {
  const [ownOpen, setOwnOpen] = useState(initialOpen);
  const open = givenOpen ?? ownOpen;
  function setOpen(next: boolean) {
    setOwnOpen(next);
    onOpenChange?.(next);
  }
  const { context, refs } = useFloating({ open, onOpenChange: setOpen });
  const interactions = useInteractions([
    useClick(context, { enabled: givenOpen === undefined }),
    useDismiss(context, { outsidePressEvent: "mousedown", outsidePress: dismissesDialogs }),
    useRole(context),
  ]);
  return { open, setOpen, context, refs, headingId: useId(), ...interactions };
}

const DialogContext = createContext<ReturnType<typeof useDialog> | undefined>(undefined);

function useDialogContext() {
  const dialog = useContext(DialogContext);
  if (!dialog) {
    throw new Error("Dialog components must be wrapped in <Dialog />");
  }
  return dialog;
}

/** Holds the open state for the dialog parts inside it. Escape and a click outside ask to close it. */
export function BaseDialog({ children, ...state }: DialogState & { children?: ReactNode }) {
  return <DialogContext value={useDialog(state)}>{children}</DialogContext>;
}

/** Makes its child, a button, toggle the dialog. */
export function DialogTrigger({ children }: { children: ReactElement<HTMLProps<Element>> }) {
  const { getReferenceProps, refs } = useDialogContext();
  return cloneElement(children, getReferenceProps({ ...children.props, ref: refs.setReference }));
}

type DialogContentProps = { alignment?: "center" | "top-right"; className?: string; children?: ReactNode };

export function DialogContent({ alignment = "center", className, children }: DialogContentProps) {
  const { open, context, refs, headingId, getFloatingProps } = useDialogContext();
  if (!open) {
    return null;
  }
  return (
    <FloatingPortal>
      <div className={clsx(styles.backdrop, alignment === "top-right" && styles.topRight)}>
        <FloatingFocusManager context={context} initialFocus={refs.floating} closeOnFocusOut={false}>
          <div
            ref={refs.setFloating}
            className={clsx(styles.panel, styles.modal, className)}
            {...getFloatingProps({ "aria-labelledby": headingId })}
          >
            {children}
          </div>
        </FloatingFocusManager>
      </div>
    </FloatingPortal>
  );
}

export type DialogType = "error" | "warning" | "success";

export function DialogHeading({ type, children }: { type?: DialogType; children?: ReactNode }) {
  return (
    <h2 id={useDialogContext().headingId} className={styles.heading} data-type={type}>
      {children}
    </h2>
  );
}

export function DialogDescription({ className, ...props }: ComponentProps<"div">) {
  useDialogContext();
  return <div className={clsx(styles.description, className)} {...props} />;
}

/** The row of buttons at the foot of a dialog. */
export function DialogButtons({ children }: { children?: ReactNode }) {
  return <div className={styles.buttons}>{children}</div>;
}

/** A button that closes the dialog and then does its own `onClick`. */
export function DialogClose({ onClick, ...props }: ButtonProps) {
  const { setOpen } = useDialogContext();
  return (
    <Button
      {...props}
      onClick={(event) => {
        setOpen(false);
        onClick?.(event);
      }}
    />
  );
}
