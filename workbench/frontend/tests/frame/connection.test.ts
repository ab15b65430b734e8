import { afterAll, beforeAll, expect } from "vitest";
import {
  chooseInConnectionDialog,
  eventually,
  type StudioWindow,
  serveTestPages,
  type TestPages,
  test,
} from "../support";
import { run } from "../support/programs";

const SCRIPT = "P0100 0001 0002 0003 0004 0005 0006\n";

let pages: TestPages;

beforeAll(async () => {
  pages = await serveTestPages(new URL("page", import.meta.url));
});

afterAll(() => pages.stop());

async function connect(window: StudioWindow) {
  await window.page.locator('button[type="submit"]').click();
}

async function isFree(serialPort: string): Promise<boolean> {
  return run("flock", ["--nonblock", serialPort, "true"]).then(
    () => true,
    () => false,
  );
}

test("connects over the network, shows silence, and remembers the form", async ({ home, sim, startStudio }) => {
  home.write("script.cfg", SCRIPT);
  const studio = await startStudio({ pagesUrl: pages.url });
  const window = await studio.open("script.cfg");
  await window.page.locator("#connection-socket-addr").fill(` ${sim.net} `);
  await chooseInConnectionDialog(window, "unit-type", "VUMO module");
  await window.page.locator("#connection-addr-group").click();
  await window.click("00");
  await window.click("05");
  await window.screenshot("connection-net");
  await connect(window);
  await window.waitForText("Connected");
  await window.click("Scan");
  await window.waitForText("Found: modules");

  await window.page.locator("#connection-indicator").click();
  await window.screenshot("connection-connected");
  await window.click("Disconnect");
  await window.page.locator("#connection-addr-station").click();
  await window.page.keyboard.type("33\n");
  await connect(window);
  await window.waitForText("Error");
  await window.screenshot("connection-silent");
  await window.requestClose();
  await window.closed();
  await studio.stop();

  const { page } = await (await startStudio({ pagesUrl: pages.url })).open("script.cfg");
  await page.waitForSelector("form");
  const values = await page.$$eval("form input", (fields) => fields.map((field) => field.value));
  expect(values).toEqual([sim.net, "00", "33"]);
});

test("connects over serial; a veto keeps the window, and closing frees the port", async ({
  home,
  sim,
  startStudio,
}) => {
  home.write("script.cfg", SCRIPT);
  const window = await (await startStudio({ pagesUrl: pages.url })).open("script.cfg");
  await chooseInConnectionDialog(window, "type", "SERIAL/USB");
  await chooseInConnectionDialog(window, "serial-port", sim.serial);
  await chooseInConnectionDialog(window, "baudrate", "300");
  await window.page.locator("#connection-addr-group").click();
  await window.page.keyboard.type("0\n1\n");
  await window.screenshot("connection-serial");
  await connect(window);
  await window.waitForText("Connected");

  await window.click("Veto", "checkbox");
  await window.click("Close");
  await window.waitForText("Vetoes: 1");
  expect(await isFree(sim.serial)).toBe(false);

  await window.click("Veto", "checkbox");
  await window.requestClose();
  await window.closed();
  await eventually(async () => expect(await isFree(sim.serial)).toBe(true));
});

test.for([
  { name: "a good script completes", script: SCRIPT, fault: "mend", result: "completed" },
  {
    name: "a bad script fails with the reader's message",
    script: "P0100 oops",
    fault: "mend",
    result: `{"type":"cfgRefused","message":"Cfg parsing error: Unexpected character: 'o'"}`,
  },
  { name: "silence half-way fails", script: SCRIPT, fault: "silent-from 00:01 3", result: "silent" },
])("an upload: $name", async ({ script, fault, result }, { home, sim, startStudio }) => {
  home.write("script.cfg", script);
  const studio = await startStudio({ pagesUrl: pages.url });
  const window = await studio.open("cfg", "script.cfg", "--net", sim.net, "--vumo-addr", "00:01");
  await window.waitForText("Connected");
  await sim.control(fault);
  await window.click("Upload");
  await window.waitForText(`Result: ${result}`);
});

test("an upload shows its progress while it runs", async ({ home, sim, startStudio }) => {
  home.write("script.cfg", `P0100 ${"0001 ".repeat(2000)}`);
  const studio = await startStudio({ pagesUrl: pages.url });
  const window = await studio.open("cfg", "script.cfg", "--net", sim.net, "--central");
  await sim.control("delay 100");
  await window.click("Upload");
  await window.page.waitForSelector('[aria-valuenow^="0.0"]');
  await window.screenshot("upload");
});

test("a page that throws shows whom to contact, and the window can still be closed", async ({ home, startStudio }) => {
  home.write("script.cfg", SCRIPT);
  const window = await (await startStudio({ pagesUrl: pages.url })).open("script.cfg");
  await window.click("Cancel");
  await window.click("Throw");
  await window.waitForText("Error message: The page is broken");
  await window.page.locator('a[href^="mailto:"]').click();
  await eventually(() => expect(home.opened()).toEqual([expect.stringMatching(/^mailto:.+@/)]));
  await window.screenshot("error-screen");
  await window.page.$eval('header [aria-label="Close"]', (button) => setTimeout(() => (button as HTMLElement).click()));
  await window.closed();
});
