import { once } from "node:events";
import { type AddressInfo, createServer } from "node:net";
import { afterAll, beforeAll, expect, onTestFinished } from "vitest";
import { test as base, eventually, type StudioWindow, serveTestPages, type TestPages, xdotool } from "../support";

let pages: TestPages;
beforeAll(async () => {
  pages = await serveTestPages(new URL("page", import.meta.url));
});
afterAll(() => pages.stop());

const test = base.extend<{ shown: StudioWindow }>({
  shown: async ({ studio }, use) => use(await studio.open("log", "--net", "host", "--central")),
});
test.override({
  studio: async ({ startStudio }, use) => use(await startStudio({ pagesUrl: pages.url, locale: "sv_SE" })),
});

const QXP = { filters: [{ name: "QXP", extensions: ["qxp"] }] };

test("a device form crosses the bridge byte for byte, and a bad one is refused", async ({ studio, home }) => {
  const everyByte = Array.from({ length: 256 }, (_, byte) => byte);
  const source = { Type: "TImage", Caption: "🔥\\n", Data: { hex: Buffer.from(everyByte).toString("hex") } };
  const document = { Type: "TImage", Caption: "🔥\n", Data: String.fromCharCode(...everyByte), Children: [] };
  const { page } = await studio.open(await home.writeForm("form.dff", source));
  const read = (file: string) => page.evaluate((path) => vumo.ipc.get_dff_json(path), file);

  expect(await page.evaluate(() => vumo.ipc.get_startup_config())).toMatchObject({ dffJson: document });
  await expect(read(home.write("text.dff", "text"))).rejects.toThrow("Failed to convert DFF: Dff parse error");
  await expect(read("absent.dff")).rejects.toThrow("(os error 2)");
  expect(await read("form.dff")).toEqual(document);

  const invoke = (name: string) => page.evaluate((procedure) => window.vumoShell?.invoke(procedure, {}), name);
  await expect(invoke("get_dff_json")).rejects.toThrow("`file` must be a string");
  await expect(invoke("open_log_dirs")).rejects.toThrow("message `open_log_dirs` not found");
});

test("a script is listed in the order of its upload, by the server's reader, with the writes that it adds marked", async ({
  shown,
}) => {
  const list = (cfg: string) => shown.page.evaluate((text) => vumo.ipc.get_cfg_writes(text), cfg);
  expect(await list("P0010 1234 5678 R0005 0001 P0012 0002")).toEqual([
    { param: 18, memory: "ram", added: true },
    { param: 16, memory: "eeprom", added: false },
    { param: 5, memory: "ram", added: false },
    { param: 18, memory: "eeprom", added: false },
    { param: 17, memory: "eeprom", added: false },
    { param: 0, memory: "ram", added: true },
  ]);
  await expect(list("P0010 12")).rejects.toThrow("Cfg parsing error: EOF encountered while reading parameter value");
});

test("a page may use only the files that were picked in its own dialogs", async ({ studio, shown, home }) => {
  const project = home.write("project.qxp", "\uFEFFspjäll");
  const read = ({ page }: StudioWindow, file: string) => page.evaluate((path) => vumo.files.readTextFile(path), file);
  const write = (file: string) => shown.page.evaluate((path) => vumo.files.writeTextFile(path, "rök\r\n"), file);
  await expect(read(shown, project)).rejects.toThrow("Forbidden path");
  await expect(write(project)).rejects.toThrow("Forbidden path");

  const cancelled = shown.page.evaluate((options) => vumo.dialogs.open(options), QXP);
  await shown.answerFileDialog(null);
  expect(await cancelled).toBeNull();

  const opened = shown.page.evaluate((options) => vumo.dialogs.open(options), QXP);
  await shown.answerFileDialog(project);
  expect(await opened).toBe(project);
  expect(await read(shown, project)).toBe("spjäll");

  const saved = shown.page.evaluate((options) => vumo.dialogs.save({ ...options, defaultPath: "new.qxp" }), QXP);
  await shown.answerFileDialog(home.path("copy"));
  expect(await saved).toBe(home.path("copy.qxp"));
  await write(home.path("copy.qxp"));
  expect(home.read("copy.qxp")).toBe("rök\r\n");

  await shown.page.click("input");
  await shown.answerFileDialog(project);
  await eventually(async () => expect(await shown.page.$eval("input", (input) => input.value)).toMatch(/project/));

  await expect(read(await studio.open("dev"), project)).rejects.toThrow("Forbidden path");
});

test("a message box gives the label of the pressed button", async ({ shown }) => {
  const buttons = { yes: "Save & go", no: "Discard", cancel: "Cancel" };
  for (const button of ["yes", "no", "cancel"] as const) {
    const answer = shown.page.evaluate((labels) => vumo.dialogs.message("Sure?", { buttons: labels }), buttons);
    await shown.answerMessage(button);
    expect(await answer).toBe(buttons[button]);
  }
});

test("a page reaches the bus server and no other host", async ({ studio, shown }) => {
  let connections = 0;
  const otherHost = createServer((socket) => {
    connections += 1;
    socket.destroy();
  }).listen(0, "127.0.0.2");
  onTestFinished(() => void otherHost.close());
  await once(otherHost, "listening");

  const status = await shown.page.evaluate(
    async (port) => {
      const { serverAddress, authToken } = await vumo.ipc.get_startup_config();
      await fetch(`http://127.0.0.2:${port}/`).catch(() => {});
      await new Promise((closed) => new WebSocket(`ws://127.0.0.2:${port}/`).addEventListener("close", closed));
      location.href = `http://${serverAddress}/api`;
      return (await fetch(`http://${serverAddress}/serial`, { headers: { Authorization: `Bearer ${authToken}` } }))
        .status;
    },
    (otherHost.address() as AddressInfo).port,
  );

  expect(status).toBe(200);
  expect(connections).toBe(0);
  expect(await shown.text()).toContain("Manual");
  await eventually(() => expect(studio.log("full")).toContain("Refused a page's request to ws://127.0.0.2"));
});

test("links and the log folder open outside, and nothing else does", async ({ shown, home }) => {
  await shown.click("Away", "link");
  await expect(shown.page.evaluate(() => vumo.openUrl("file:///etc/passwd"))).rejects.toThrow();
  await shown.click("Manual", "link");
  await shown.click("Call", "link");
  expect(await shown.page.evaluate(() => vumo.ipc.open_log_dir())).toBe(true);

  const expected = [home.path("data/vumo/vumo-studio/logs"), "https://www.example.com/manual", "tel:+4612345"];
  await eventually(() => expect(home.opened().sort()).toEqual(expected));
  expect(shown.page.url()).toBe(pages.url);
});

test("the browser's own shortcuts and menu do nothing", async ({ shown }) => {
  const seen = await shown.page.evaluateHandle(() => {
    const events: string[] = [];
    const note = (name: string, event: Event) =>
      events.push(`${name} ${event.defaultPrevented ? "cancelled" : "kept"}`);
    addEventListener("keydown", (key) => /^(F5|p)$/i.test(key.key) && note(key.key, key));
    addEventListener("contextmenu", (click) => note("menu", click));
    return events;
  });
  await shown.pressKeys("F5", "ctrl+shift+p", "ctrl+alt+p");
  await xdotool("mousemove", "--window", shown.id, 400, 400, "click", 3);
  await shown.pressKeys("p");

  const expected = ["F5 cancelled", "P cancelled", "p kept", "menu cancelled", "p kept"];
  await eventually(async () => expect((await seen.jsonValue()).sort()).toEqual([...expected].sort()));
});

test("a page learns the locale and the product settings, and writes to the log", async ({ studio, shown }) => {
  expect(await shown.page.evaluate(async () => [await vumo.getLocale(), navigator.languages[0]])).toEqual([
    "sv-SE",
    "sv-SE",
  ]);
  expect(await shown.page.evaluate(() => vumo.getProductSettings())).toMatchObject({
    supportEmail: "support@example.com",
  });

  await shown.page.evaluate(() => {
    vumo.writeLog("debug", "one line");
    setTimeout(() => JSON.parse("nobody catches this"));
  });
  await eventually(() => expect(studio.log("frontend")).toContain("[webview][DEBUG] one line"));
  await eventually(() => expect(studio.log("error")).toContain("Uncaught SyntaxError"));
});

test("a page titles, maximizes, drags and resizes its window", async ({ shown }) => {
  const { page } = shown;
  await page.evaluate(() => vumo.nativeWindow.setTitle("Rök 1"));
  await eventually(async () => expect(await shown.nativeTitle()).toBe("Rök 1"));
  expect(await page.evaluate(() => vumo.nativeWindow.setIcon("dff"))).toMatch(/^data:image\/png;base64,iVBOR/);

  const start = await shown.geometry();
  const changes = await page.evaluateHandle(() => {
    const maximized: boolean[] = [];
    vumo.nativeWindow.onResized(async () => maximized.push(await vumo.nativeWindow.isMaximized()));
    return maximized;
  });
  for (const [maximized, geometry] of [
    [true, { x: 0, y: 0, width: 1920, height: 1080 }],
    [false, start],
  ] as const) {
    await page.evaluate(() => vumo.nativeWindow.toggleMaximize());
    await eventually(async () => expect(await shown.geometry()).toEqual(geometry));
    await eventually(async () => expect((await changes.jsonValue()).at(-1)).toBe(maximized));
  }

  const drag = async (takeOver: () => Promise<void>, hasFollowed: () => Promise<void>) => {
    const pressed = await page.evaluateHandle(() => ({
      done: new Promise((resolve) => addEventListener("mousedown", resolve, { once: true })),
    }));
    await xdotool("mousemove", "--window", shown.id, 400, 400, "mousedown", 1);
    await pressed.evaluate(({ done }) => done);
    await page.evaluate(takeOver);
    await eventually(async () => {
      await xdotool("mousemove_relative", 2, 0);
      await hasFollowed();
    });
    await xdotool("mouseup", 1);
  };
  await drag(
    () => vumo.nativeWindow.startResizing("right"),
    async () => expect((await shown.geometry()).width).toBeGreaterThan(start.width),
  );
  await drag(
    () => vumo.nativeWindow.startDragging(),
    async () => expect((await shown.geometry()).x).toBeGreaterThan(start.x),
  );
});

test("closing waits for the page's guard, and not for a page that is gone", async ({ studio, shown }) => {
  const installGuard = () =>
    shown.page.evaluateHandle(async () => {
      const questions: ((mayClose: boolean) => void)[] = [];
      await vumo.nativeWindow.guardClose(() => new Promise((answer) => questions.push(answer)));
      return questions;
    });
  const guard = await installGuard();
  const asked = () => guard.evaluate((questions) => questions.length);

  await shown.requestClose();
  await eventually(async () => expect(await asked()).toBe(1));
  await guard.evaluate((questions) => questions[0]?.(false));

  await shown.page.evaluate(() => vumo.nativeWindow.setClosable(false));
  studio.tell("window", "close", shown.label);
  // Windows are served in order, so the request has been dealt with once a later window is there.
  const other = await studio.open("dev");
  expect(await asked()).toBe(1);

  await shown.page.evaluate(() => vumo.nativeWindow.close());
  await eventually(async () => expect(await asked()).toBe(2));
  await guard.evaluate((questions) => void setTimeout(() => questions[1]?.(true)));
  await shown.closed();

  await other.page.evaluate(() => vumo.nativeWindow.guardClose(async () => false));
  await other.page.reload();
  await other.page.evaluate(() => vumo.getLocale());
  await other.requestClose();
  await other.closed();
});

test("a window that goes while it shows a dialog takes nothing with it", async ({ studio, shown }) => {
  const crashing = await studio.open("dev");
  await crashing.page.click("input");
  await crashing.dialog();
  const session = await crashing.page.createCDPSession();
  crashing.page.on("error", () => {});
  session.send("Page.crash").catch(() => {});
  await crashing.closed();
  await eventually(async () => expect(await studio.labels()).toEqual([shown.label]));

  await shown.page.click("input");
  await shown.dialog();
  await studio.stop();
});
