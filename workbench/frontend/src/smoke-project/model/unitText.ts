// Texts as the central unit and a project file hold them. The image's and the file's writers and the project's
// validation all go by these, so that two names that would be held alike are refused before they are written.

/** A name field of the image has room for this many characters and a closing zero byte. */
export const HELD_NAME_LENGTH = 15;

const QUESTION_MARK = 0x3f;
const LAST_BYTE = 0xff;

/** The byte that the image holds for a character: one beyond a byte becomes "?". */
export function unitCharCode(charCode: number): number {
  return charCode > LAST_BYTE ? QUESTION_MARK : charCode;
}

/** One byte for each code unit of the text, as `String.prototype.slice` counts them. */
export function unitBytes(text: string): number[] {
  return Array.from({ length: text.length }, (_, index) => unitCharCode(text.charCodeAt(index)));
}

/** The display has its own character set, in which several codes give the same Swedish letter. */
const SWEDISH_LETTERS = new Map(
  Object.entries({
    å: [0x86, 0x8a, 0xe5],
    ä: [0x84, 0xe4],
    ö: [0x94, 0xf6],
    Å: [0x8b, 0x8f, 0x9a, 0xc5],
    Ä: [0x85, 0x8e, 0x92, 0xc4],
    Ö: [0x87, 0x99, 0xd6],
  }).flatMap(([letter, codes]) => codes.map((code) => [code, letter] as const)),
);

export function decodeVr2Char(byte: number): string {
  return SWEDISH_LETTERS.get(byte) ?? String.fromCharCode(byte);
}

/** What reading a byte string back gives: the text up to the first zero byte, or all of it. */
export function decodeUnitBytes(bytes: readonly number[]): string {
  const end = bytes.indexOf(0);
  return bytes
    .slice(0, end < 0 ? undefined : end)
    .map(decodeVr2Char)
    .join("");
}

/** What the central unit gives back of a name written to it: 15 characters at most, each as the display has it. */
export function heldName(name: string): string {
  return decodeUnitBytes(unitBytes(name.slice(0, HELD_NAME_LENGTH)));
}

/** What the image names an alarm point that has no name of its own. */
export function alarmNameOnUnit(name: string): string {
  return name || "Alarm";
}

/** What the image names the damper at this place in its module when it has no name of its own. */
export function damperNameOnUnit(name: string, index: number): string {
  return name || `D${index + 1}`;
}

/** What a project file names an alarm point that has no name of its own; reading the file gives that name. */
export function alarmNameInFile(name: string): string {
  return name || "Detector";
}

/** What a project file names the damper at this place in its module when it has no name of its own. */
export function damperNameInFile(name: string, index: number): string {
  return name || `Damper ${index + 1}`;
}

/** XML cannot hold these even when escaped, yet a name read from a central unit may have them. */
const FORBIDDEN_IN_FILE = /[^\t\n\r -\ud7ff\ue000-\ufffd\u{10000}-\u{10ffff}]/gu;

/** What a project file holds of a text: "?" for each character that it cannot hold; reading the file gives that. */
export function textInFile(text: string): string {
  return text.replace(FORBIDDEN_IN_FILE, "?");
}

/**
 * A project file marks where a text's Swedish section begins with this, and every reader of the file cuts the text
 * there. A name or description that holds it would come back shorter.
 */
export const SWEDISH_SECTION_MARKER = "{$SVE}";

export function holdsSectionMarker(text: string): boolean {
  return text.includes(SWEDISH_SECTION_MARKER);
}
