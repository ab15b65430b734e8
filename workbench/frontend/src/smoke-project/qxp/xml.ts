import { textInFile } from "../model/unitText";

/** Written in the order given; an undefined value is left out. */
export type Attributes = Record<string, string | number | undefined>;

/** A node of the editor's component tree, about to be written. */
export type Component = { attributes: Attributes; children: readonly Component[] };

export function component(attributes: Attributes, children: readonly Component[] = []): Component {
  return { attributes, children };
}

/**
 * What the web engine's XMLSerializer, which wrote the files before, writes for these characters of an attribute's
 * value; it writes all others as they stand. Writing the same keeps each file the same to the byte.
 */
const ESCAPED_IN_ATTRIBUTE: Readonly<Record<string, string>> = {
  "&": "&amp;",
  "<": "&lt;",
  ">": "&gt;",
  '"': "&quot;",
  "\t": "&#9;",
  "\n": "&#10;",
  "\r": "&#13;",
};

/** Printable ASCII other than the characters above: most values of a project hold no other. */
const STANDS_AS_IT_IS = /^[ !#-%'-;=?-~]*$/;

function attributeValue(value: string | number): string {
  // A number's text is digits, signs, a point and letters.
  if (typeof value === "number" || STANDS_AS_IT_IS.test(value)) {
    return String(value);
  }
  return textInFile(value).replace(/[&<>"\t\n\r]/g, (character) => ESCAPED_IN_ATTRIBUTE[character] ?? "");
}

/** Each element on a line of its own, indented by two spaces a level; one without children closes itself. */
function writeElement(lines: string[], name: string, { attributes, children }: Component, depth: number): void {
  const indent = "  ".repeat(depth);
  let start = `${indent}<${name}`;
  for (const attribute in attributes) {
    const value = attributes[attribute];
    if (value !== undefined) {
      start += ` ${attribute}="${attributeValue(value)}"`;
    }
  }
  if (children.length === 0) {
    lines.push(`${start}/>`);
    return;
  }
  lines.push(`${start}>`);
  for (const child of children) {
    writeElement(lines, "Component", child, depth + 1);
  }
  lines.push(`${indent}</${name}>`);
}

/** Written as text rather than through a DOM, which took most of a save's time with a large project. */
export function serializeDocument(root: Component): string {
  const lines = ["<VUMO>"];
  writeElement(lines, "File", component({ Version: 0 }), 1);
  writeElement(lines, "Component", root, 1);
  lines.push("</VUMO>");
  return lines.join("\n");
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
