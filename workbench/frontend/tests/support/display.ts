import { eventually, run } from "./programs";

export type Geometry = { x: number; y: number; width: number; height: number };

/** Real input, through the display: `xdotool("key", "F5")`. Unlike puppeteer's, it passes the window manager and Qt. */
export function xdotool(...args: (string | number)[]): Promise<string> {
  return run("xdotool", args.map(String));
}

/** The ids of a process's shown windows and dialogs, minimized ones included. */
export async function windowsOf(pid: number | undefined): Promise<string[]> {
  // The listing fails when a window goes away during it.
  const listing = await eventually(() => run("wmctrl", ["-lp"]));
  const rows = listing.split("\n").map((line) => line.split(/\s+/));
  return rows.flatMap(([id, _desktop, owner]) => (id && owner === String(pid) ? [id] : []));
}

export async function geometryOf(id: string): Promise<Geometry> {
  const report = await run("xwininfo", ["-id", id]);
  const figure = (name: string) => Number(report.match(new RegExp(`${name}: +(-?\\d+)`))?.[1]);
  return {
    x: figure("Absolute upper-left X"),
    y: figure("Absolute upper-left Y"),
    width: figure("Width"),
    height: figure("Height"),
  };
}

/** The id of the window that this one is a dialog of. */
export async function ownerOf(id: string): Promise<number> {
  return Number((await run("xprop", ["-id", id, "WM_TRANSIENT_FOR"])).match(/0x[0-9a-f]+/)?.[0]);
}

/** Gives the window the keyboard. */
export async function activate(id: string): Promise<void> {
  await eventually(async () => {
    await run("wmctrl", ["-i", "-a", id]);
    if (Number(await xdotool("getwindowfocus")) !== Number(id)) {
      throw new Error("The window does not get the keyboard");
    }
  });
}
