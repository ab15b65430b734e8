import { useState } from "react";
import {
  Accordion,
  BaseCard,
  BaseDialog,
  Button,
  Dialog,
  DialogButtons,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogHeading,
  DialogTrigger,
  DialogWithoutModal,
  ErrorContainer,
  FormCard,
  HFlex,
  LargeTooltip,
  ProgressBar,
  Tooltip,
} from "@/components";
import styles from "./ComponentPage.module.css";

const DIALOG_TYPES = ["success", "warning", "error"] as const;

export function Dialogs() {
  const [type, setType] = useState<(typeof DIALOG_TYPES)[number]>();
  const close = () => setType(undefined);
  return (
    <FormCard title="Dialogs">
      <HFlex>
        <BaseDialog>
          <DialogTrigger>
            <Button variant="secondary">Base</Button>
          </DialogTrigger>
          <DialogContent>
            <DialogHeading>Base dialog</DialogHeading>
            <DialogDescription>Escape or a click outside closes it.</DialogDescription>
            <DialogButtons>
              <DialogClose>Close</DialogClose>
            </DialogButtons>
          </DialogContent>
        </BaseDialog>
        {DIALOG_TYPES.map((each) => (
          <Button key={each} variant="secondary" style={{ textTransform: "capitalize" }} onClick={() => setType(each)}>
            {each}
          </Button>
        ))}
      </HFlex>
      <DialogWithoutModal type="warning" title="Dialog without modal" continueButton={() => setType("success")}>
        The same message, in the page.
      </DialogWithoutModal>
      {type && (
        <Dialog
          type={type}
          title="Message dialog"
          closeButton={close}
          alternativeButton={{ label: "Alternative", action: close }}
          continueButton={close}
        >
          Only its buttons close it.
        </Dialog>
      )}
    </FormCard>
  );
}

export function Tooltips() {
  return (
    <FormCard title="Tooltips">
      <HFlex>
        <Tooltip content={"A short hint\non two lines"}>
          <Button variant="secondary">Tooltip</Button>
        </Tooltip>
        <LargeTooltip content="A large tooltip has room for a whole explanation, and prefers the left side.">
          <Button variant="secondary">Large tooltip</Button>
        </LargeTooltip>
      </HFlex>
    </FormCard>
  );
}

export function Progress() {
  return (
    <FormCard title="Progress">
      <ProgressBar value={0.35} />
      <ProgressBar value={0.7} large />
      <ProgressBar />
    </FormCard>
  );
}

export function Panels() {
  return (
    <FormCard title="Panels">
      <Accordion title="Accordion" defaultOpen>
        A click on the title closes it.
      </Accordion>
      <Accordion title="Empty accordion" />
      <BaseCard>Base card</BaseCard>
      <FormCard title="Disabled form card" disabled />
    </FormCard>
  );
}

function FailingSample(): never {
  throw new Error("The sample has failed on purpose");
}

/** The screen that a page shows in place of what failed to draw. Its button closes the whole window. */
export function ErrorScreen() {
  const [failures, setFailures] = useState(0);
  return (
    <FormCard title="Error screen" className={styles.wide}>
      <HFlex>
        <Button variant="secondary" onClick={() => setFailures((count) => count + 1)}>
          Fail
        </Button>
        <Button variant="secondary" onClick={() => setFailures(0)} disabled={failures === 0}>
          Reset
        </Button>
      </HFlex>
      <ErrorContainer key={failures}>{failures > 0 && <FailingSample />}</ErrorContainer>
    </FormCard>
  );
}
