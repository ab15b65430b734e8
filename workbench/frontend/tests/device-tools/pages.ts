import { join } from "node:path";
import { expect } from "vitest";
import { eventually, type Simulator, type Studio, type StudioWindow } from "../support";
import { BUILD_FOLDER } from "../support/programs";

export function sampleForm(name: string): string {
  return join(BUILD_FOLDER, "forms", `${name}.dff`);
}

/** The arguments that name a unit behind the simulator's central unit. */
export function unitOf(sim: Simulator, address: string): string[] {
  return ["--net", sim.net, ...(address === "central" ? ["--central"] : ["--vumo-addr", address])];
}

/** Opens a page of the developer window, and connects it to the simulator in the dialog that it brings up. */
export async function openConnected(studio: Studio, sim: Simulator, title: string): Promise<StudioWindow> {
  const window = await studio.open("dev");
  await window.click(title, "link");
  await connectInDialog(window, sim);
  return window;
}

/** Connects to the simulator in the connection dialog that the page has brought up. */
export async function connectInDialog(window: StudioWindow, sim: Simulator): Promise<void> {
  await window.page.locator('[role="dialog"] input[type="text"]').fill(sim.net);
  await window.page.locator('[role="dialog"] button[type="submit"]').click();
  await window.waitForText("Connected");
}

/** The text of each cell of each row that the selector finds. */
export function cellsOf(window: StudioWindow, rows: string): Promise<string[][]> {
  return window.page.$$eval(rows, (found) => found.map((row) => [...row.children].map((cell) => cell.textContent)));
}

export async function expectWords(sim: Simulator, location: string, words: string): Promise<void> {
  await eventually(async () => expect(await sim.control(`read ${location}`)).toBe(words));
}

/** How many type enquiries the window has had answered. */
export function enquiries(window: StudioWindow): Promise<number> {
  return window.page.evaluate(
    () => performance.getEntriesByType("resource").filter(({ name }) => name.endsWith("/type-enquiry")).length,
  );
}

/** The title bar's state text and its tooltip. */
export function status(window: StudioWindow): Promise<(string | null)[]> {
  return window.page.$eval('header [role="status"]', (line) => [line.textContent, (line as HTMLElement).title]);
}

/** The title bar's state and tooltip while the way to the bus has failed: the failure, and since when. */
export function failing(error: string): unknown[] {
  const escaped = error.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  return ["Error", expect.stringMatching(new RegExp(`^${escaped} since \\d\\d:\\d\\d:\\d\\d$`))];
}
