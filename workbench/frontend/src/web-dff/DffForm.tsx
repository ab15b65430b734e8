import { type ComponentType, memo, type ReactNode, useState } from "react";
import { CheckboxElement, RadioGroupElement } from "./binding/choices";
import { Edit32Element, EditElement } from "./binding/edits";
import { TextElement, VersionElement } from "./binding/texts";
import { FormTypeContext, useFormType } from "./binding/unitType";
import type { Log } from "./document/parseNode";
import type { TWidget } from "./document/widgets";
import styles from "./drawing/elements.module.css";
import { FormElement } from "./drawing/FormElement";
import {
  GroupBoxElement,
  LabelElement,
  NotebookElement,
  PanelElement,
  PlaceholderElement,
  TabPageElement,
} from "./drawing/frames";
import { BevelElement, ImageElement, LineElement, ShapeElement } from "./drawing/graphics";
import { type ElementProps, IssueContext, LogContext, OpenLogContext, onceForEachWidget } from "./formContext";

type AnyElement = ComponentType<{ widget: TWidget; children?: ReactNode }>;

/** Null for the kinds that stay unseen, with all that is in them. */
const ELEMENTS: { [Type in TWidget["Type"]]: ComponentType<ElementProps<Type>> | null } = {
  TVUMOForm: FormElement,
  TLabel: LabelElement,
  TGroupBox: GroupBoxElement,
  TPanel: PanelElement,
  TTabbedNotebook: NotebookElement,
  // Only a notebook can show a page.
  TTabPage: PlaceholderElement,
  TBevel: BevelElement,
  TShape: ShapeElement,
  TLine: LineElement,
  TImage: ImageElement,
  TVSEdit: EditElement,
  TVSEdit32: Edit32Element,
  TVSCheckbox: CheckboxElement,
  TVSRadioGroup: RadioGroupElement,
  TVSText: TextElement,
  TVSVersion: VersionElement,
  TPlaceholder: PlaceholderElement,
  TContainer: null,
  TOvcController: null,
  TVumoBus: null,
};

/** The tree never changes, so a widget is drawn again only when its own value does. */
const WidgetView = memo(function Draw({ widget, isPage }: { widget: TWidget; isPage?: boolean }): ReactNode {
  const Element = (isPage ? TabPageElement : ELEMENTS[widget.Type]) as AnyElement | null;
  return (
    Element && (
      <Element widget={widget}>
        {widget.Children.map((child, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: the order is fixed, and names are optional
          <WidgetView key={index} widget={child} isPage={widget.Type === "TTabbedNotebook"} />
        ))}
      </Element>
    )
  );
});

type DffFormProps = { root: TWidget; log: Log; openLog?: () => void };

export function DffForm({ root, log, openLog }: DffFormProps) {
  // Kept for the form's life, which a memo does not promise; the page's log does not change.
  const [logIssue] = useState(() => onceForEachWidget(log));
  const formType = useFormType();
  return (
    <FormTypeContext value={formType}>
      <LogContext value={log}>
        <IssueContext value={logIssue}>
          <OpenLogContext value={openLog}>
            <div className={styles.root}>
              <WidgetView widget={root} />
            </div>
          </OpenLogContext>
        </IssueContext>
      </LogContext>
    </FormTypeContext>
  );
}
