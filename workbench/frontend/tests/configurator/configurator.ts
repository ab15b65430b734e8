// What the tests and the benchmark of the smoke configurator share.

import { expect } from "vitest";
import { compileSmokeConfig } from "@/smoke-project/image";
import type { Project } from "@/smoke-project/model";
import { generateQxpfromProject } from "@/smoke-project/qxp";
import { openedFile } from "@/smoke-project/testing/projects";
import { eventually, type Home, type Simulator, type Studio, type StudioWindow } from "../support";

/** These tests take hundreds of steps each, which on a busy machine outlasts the usual limit. */
export const LONG_TEST_MS = 600_000;

/** The text of the project's file, as Save writes it. */
export function projectFileText(project: Project): string {
  return generateQxpfromProject(project);
}

export function writeProjectFile(home: Home, name: string, project: Project): string {
  return home.write(name, projectFileText(project));
}

export function readProjectFile(home: Home, name: string): Project {
  return openedFile(home.read(name));
}

/** A window on the simulator's central unit, with the project as if given on the command line. */
export async function openWith(studio: Studio, home: Home, sim: Simulator, project: Project): Promise<StudioWindow> {
  const window = await studio.open(
    "smoke-configurator",
    writeProjectFile(home, "given.qxp", project),
    "--net",
    sim.net,
  );
  await window.page.waitForSelector("#Name");
  return window;
}

/** The selector of a field in the table's n-th module row: `field(0, "fire-cells")`. */
export async function field(window: StudioWindow, row: number, suffix: string, index = 0): Promise<string> {
  return eventually(async () => {
    const id = await window.page.$$eval(
      '[id$="-row"]',
      (rows, row, suffix, index) => rows[row]?.querySelectorAll(`[id$="-${suffix}"]`)[index]?.id,
      row,
      suffix,
      index,
    );
    expect(id).toBeDefined();
    return `[id="${id}"]`;
  });
}

/** Replaces a field's text, key by key. */
export async function retype(window: StudioWindow, selector: string, text: string): Promise<void> {
  const { page } = window;
  // The change before this one moves the focus in its next frame, which must not fall between the keys.
  await window.drawn();
  await page.$eval(selector, (input) => {
    (input as HTMLInputElement).focus();
    (input as HTMLInputElement).select();
  });
  await (text === "" ? page.keyboard.press("Backspace") : page.keyboard.type(text));
}

export async function choose(window: StudioWindow, selector: string, option: string): Promise<void> {
  await window.page.locator(selector).click();
  await window.click(option, "option");
}

export function expectValue({ page }: StudioWindow, selector: string, value: string): Promise<void> {
  return eventually(async () =>
    expect(await page.$eval(selector, (input) => (input as HTMLInputElement).value)).toBe(value),
  );
}

export function expectFocus({ page }: StudioWindow, selector: string): Promise<void> {
  return eventually(async () => expect(await page.$(`${selector}:focus`)).not.toBeNull());
}

/** The tip shows the text, and its outline lies around the field, which is in sight. */
export function expectError({ page }: StudioWindow, selector: string, text: string): Promise<void> {
  return eventually(async () => {
    expect(await page.$$eval('[role="tooltip"]', (tips) => tips.map((tip) => tip.textContent).join())).toContain(text);
    const isPointedAt = await page.$eval(selector, (element) => {
      const { left, top, height } = element.getBoundingClientRect();
      const outline = document.querySelector('[class*="errorOutline"]')?.getBoundingClientRect();
      const isInSight = element.parentElement?.contains(document.elementFromPoint(left + 8, top + height / 2));
      return outline && isInSight && Math.abs(outline.top - top) < 4 && outline.left <= left + 1;
    });
    expect(isPointedAt).toBe(true);
  });
}

export function expectTitle(window: StudioWindow, title: string): Promise<void> {
  return eventually(async () => expect(await window.nativeTitle()).toBe(`Smoke Configurator - ${title}`));
}

/** Clicks a button of the open dialog; the toolbar may have one of the same name. */
export function answer({ page }: StudioWindow, name: string): Promise<void> {
  return page.locator(`[role="dialog"] ::-p-aria([name="${name}"][role="button"])`).click();
}

/**
 * A transfer is hundreds of requests in a row, so it may take all the time that the test has. Waits for the first of
 * the texts that may end it to appear, and gives that text.
 */
export async function waitForTransfer({ page }: StudioWindow, ...outcomes: string[]): Promise<string> {
  // Without a graphics card, drawing the moving bar would take more time than the transfer.
  await page.addStyleTag({ content: '[role="progressbar"] * { animation: none !important; }' });
  const found = await page.waitForFunction(
    (texts) => texts.find((text) => document.body.textContent?.includes(text)),
    { polling: 100, timeout: 0 },
    outcomes,
  );
  return (await found.jsonValue()) ?? "";
}

/** The unit holds the project's image; a failure names each parameter that holds another word, with both words. */
export async function expectEepromToHold(sim: Simulator, project: Project): Promise<void> {
  const image = compileSmokeConfig(project);
  // By then the unit has cleared the bit that hands the watchdog on.
  await sim.control("skip 2");
  const words = (await sim.control(`read central eeprom 0 ${image.length}`)).split(/\s+/);
  const hex = (word: number) => `$${word.toString(16).padStart(4, "0")}`;
  const differing = image.flatMap((word, param) => {
    const held = Number.parseInt(words[param] ?? "", 16);
    return word === undefined || held === word ? [] : [`parameter ${param}: ${hex(word)} written, ${hex(held)} held`];
  });
  expect(differing).toEqual([]);
}
