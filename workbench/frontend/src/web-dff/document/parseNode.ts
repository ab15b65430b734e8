import { type TWidget, WidgetSchema } from "./widgets";

export type Log = (message: string) => void;

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function pathStep(child: unknown, index: number): string {
  return isObject(child) && typeof child.Name === "string" ? child.Name : String(index);
}

/** Turns a form's document into widgets. It never fails: what does not fit is logged and becomes a placeholder. */
export function parseNode(node: unknown, log: Log, path = "root"): TWidget {
  const checked = WidgetSchema.safeParse(node);
  for (const issue of checked.error?.issues ?? []) {
    log(`${[path, ...issue.path].join(".")} ${issue.code}: ${issue.message}`);
  }
  const members = isObject(node) ? node : {};
  const children: unknown[] = Array.isArray(members.Children) ? members.Children : [];
  const Children = children.map((child, index) => parseNode(child, log, `${path}.${pathStep(child, index)}`));
  return checked.success ? { ...checked.data, Children } : { ...members, Type: "TPlaceholder", Children };
}
