import styles from "./ComponentPage.module.css";
import { Buttons, Choices, Fields, Pickers } from "./controls";
import { Dialogs, ErrorScreen, Panels, Progress, Tooltips } from "./feedback";
import { Colours, IconSet, Typography } from "./foundations";

/** Every control of the kit, with sample content. */
export function ComponentPage() {
  return (
    <div className={styles.page}>
      <h1>Components</h1>
      <div className={styles.sections}>
        <Typography />
        <Colours />
        <Buttons />
        <Choices />
        <Fields />
        <Pickers />
        <Dialogs />
        <Panels />
        <Tooltips />
        <Progress />
        <ErrorScreen />
        <IconSet />
      </div>
    </div>
  );
}
