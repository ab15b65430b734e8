import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "puppeteer-core";
import { expect } from "vitest";
import { activate, type Geometry, geometryOf, ownerOf, windowsOf, xdotool } from "./display";
import { BUILD_FOLDER, eventually, run } from "./programs";

const MESSAGE_KEYS = { yes: ["Return"], no: ["Tab", "space"], cancel: ["Escape"] };

/** The web view hands a drawn page to the display some frames later: a picture counts once it has held this often. */
const STEADY_CAPTURES = 3;
const MAX_CAPTURES = 20;

/** One real window: `page` drives what is in it, and the methods what is around it. */
export class StudioWindow {
  constructor(
    readonly label: string,
    readonly page: Page,
    /** The display's id of the window. */
    readonly id: string,
    private readonly pid: number | undefined,
  ) {}

  /** What the page shows, as text. */
  text(): Promise<string> {
    // biome-ignore lint/performance/useDomNodeTextContent: hidden text must not count
    return this.page.evaluate(() => document.body.innerText);
  }

  async waitForText(text: string): Promise<void> {
    await eventually(async () => expect(await this.text()).toContain(text));
  }

  /** Waits until the page has been drawn, and has done what it had put off until then. */
  async drawn(): Promise<void> {
    await this.page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
  }

  /** Clicks the control with this accessible name, once it is there and enabled. */
  click(name: string, role = "button"): Promise<void> {
    return this.page.locator(`aria/${name}[role="${role}"]`).click();
  }

  geometry(): Promise<Geometry> {
    return geometryOf(this.id);
  }

  nativeTitle(): Promise<string> {
    return xdotool("getwindowname", this.id);
  }

  /** Presses keys on the real keyboard, such as "ctrl+s". */
  async pressKeys(...keys: string[]): Promise<void> {
    await activate(this.id);
    await xdotool("key", ...keys);
  }

  /** Waits for a file dialog, whether a page's own file input or the shell opened it, and picks `path`; null cancels. */
  answerFileDialog(path: string | null): Promise<void> {
    return this.answerDialog(async () => {
      if (path === null) {
        await xdotool("key", "Escape");
        return;
      }
      await xdotool("key", "ctrl+a");
      // The quotes keep the list of completions away, which may take Return for one of its own entries.
      await xdotool("type", "--delay", 0, `"${path}"`);
      await xdotool("key", "Return");
    });
  }

  /** Waits for a message box and presses one of its buttons. */
  answerMessage(button: keyof typeof MESSAGE_KEYS): Promise<void> {
    return this.answerDialog(() => xdotool("key", ...MESSAGE_KEYS[button]));
  }

  /** Waits for a native dialog of this window, and gives the display's id of it. */
  dialog(): Promise<string> {
    return eventually(async () => {
      for (const id of await windowsOf(this.pid)) {
        if ((await ownerOf(id)) === Number(this.id)) {
          return id;
        }
      }
      throw new Error("The window shows no dialog");
    });
  }

  /** Asks the window to close, as the window manager does for Alt+F4. */
  async requestClose(): Promise<void> {
    await run("wmctrl", ["-i", "-c", this.id]);
  }

  async closed(): Promise<void> {
    await eventually(async () => expect(await windowsOf(this.pid)).not.toContain(this.id));
  }

  /** Saves what the screen shows where the window is, dialogs included, as screenshots/<name>.png of the build. */
  async screenshot(name: string): Promise<string> {
    const folder = join(BUILD_FOLDER, "screenshots");
    mkdirSync(folder, { recursive: true });
    const file = join(folder, `${name}.png`);
    const { x, y, width, height } = await this.geometry();
    const capture = async () => {
      await this.drawn();
      await run("import", ["-window", "root", "-crop", `${width}x${height}+${x}+${y}`, "+repage", file]);
      return readFileSync(file);
    };
    let steady = 1;
    let previous = await capture();
    for (let captures = 1; steady < STEADY_CAPTURES && captures < MAX_CAPTURES; captures++) {
      const latest = await capture();
      steady = latest.equals(previous) ? steady + 1 : 1;
      previous = latest;
    }
    return file;
  }

  private async answerDialog(answer: () => Promise<unknown>): Promise<void> {
    const dialog = await this.dialog();
    await activate(dialog);
    await answer();
    await eventually(async () => expect(await windowsOf(this.pid)).not.toContain(dialog));
  }
}
