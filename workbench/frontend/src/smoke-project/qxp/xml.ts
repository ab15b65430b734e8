import { textInFile } from "../model/unitText";

/** Written in the order given; an undefined value is left out. */
export type Attributes = Record<string, string | number | undefined>;

/** A node of the editor's component tree, about to be written. */
export type Component = { attributes: Attributes; children: readonly Component[] };

export function component(attributes: Attributes, children: readonly Component[] = []): Component {
  return { attributes, children };
}

function appendIndented(parent: Element, children: Element[], depth: number): void {
  const newLine = (indent: number) => `\n${"  ".repeat(indent)}`;
  for (const child of children) {
    parent.append(newLine(depth + 1), child);
  }
  if (children.length > 0) {
    parent.append(newLine(depth));
  }
}

function toElement(xml: XMLDocument, name: string, { attributes, children }: Component, depth: number): Element {
  const element = xml.createElement(name);
  for (const [attribute, value] of Object.entries(attributes)) {
    if (value !== undefined) {
      element.setAttribute(attribute, textInFile(String(value)));
    }
  }
  appendIndented(
    element,
    children.map((child) => toElement(xml, "Component", child, depth + 1)),
    depth,
  );
  return element;
}

export function serializeDocument(root: Component): string {
  const xml = document.implementation.createDocument(null, "VUMO");
  const file = toElement(xml, "File", component({ Version: 0 }), 1);
  appendIndented(xml.documentElement, [file, toElement(xml, "Component", root, 1)], 0);
  return new XMLSerializer().serializeToString(xml);
}

/** Nothing unless the whole text is well-formed: the parser would otherwise hand back the part before the fault. */
export function parseDocument(text: string): Document | undefined {
  const xml = new DOMParser().parseFromString(text.replace(/^\ufeff/, ""), "application/xml");
  return xml.querySelector("parsererror") ? undefined : xml;
}

/** The descendants that have one of these types, in document order. */
export function findComponents(parent: ParentNode, ...types: string[]): Element[] {
  return [...parent.querySelectorAll("*")].filter((element) => types.includes(attribute(element, "Type")));
}

/** Empty when the attribute, or the element, is missing. */
export function attribute(element: Element | undefined, name: string): string {
  return element?.getAttribute(name) ?? "";
}

/** The text before its Swedish section. */
export function englishText(element: Element | undefined, name: string): string {
  return attribute(element, name).split("{$SVE}", 1).join();
}

export function parseInteger(text: string): number | undefined {
  return /^\s*-?\d+\s*$/.test(text) && Number.isSafeInteger(Number(text)) ? Number(text) : undefined;
}
