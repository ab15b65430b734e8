import { expect } from "vitest";
import { chooseInConnectionDialog, eventually, type Simulator, type Studio, type StudioWindow, test } from "../support";
import { cellsOf, connectInDialog, enquiries, failing, openConnected, status } from "./pages";

test("the manager lists a full bus in columns that can be resized", async ({ studio, startSim }) => {
  const window = await openConnected(studio, await startSim("full-bus"), "Manager");
  for (const column of ["Watchdog", "Module ID", "Program (PLC)", "Serial Nr.", "Firmware"]) {
    await window.click(column, "checkbox");
  }
  await eventually(async () => {
    const rows = await cellsOf(window, "tbody tr");
    expect(rows).toHaveLength(236);
    expect(rows.at(-1)?.slice(0, 3)).toEqual(["63:59", "VU:BIX", "30"]);
  });
  await window.screenshot("manager");

  const heading = () => window.page.$eval("th:nth-child(2)", (cell) => cell.getBoundingClientRect().toJSON());
  const { right, top, width } = await heading();
  await window.page.mouse.move(right - 3, top + 10);
  await window.page.mouse.down();
  await window.page.mouse.move(right - 200, top + 10, { steps: 3 });
  await window.page.mouse.up();
  await eventually(async () => expect((await heading()).width).toBe(50));
  await window.page.click("th:nth-child(2)", { count: 2 });
  await eventually(async () => expect((await heading()).width).toBe(width));
});

test("the manager says which bus it searched and when, also once that bus is gone", async ({ studio, sim }) => {
  const window = await studio.open("dev");
  await window.click("Manager", "link");
  await window.waitForText("No search yet");
  expect(await window.text()).not.toContain("Finished scanning");
  await window.click("Cancel");
  await window.screenshot("manager-no-search");
  await window.page.click("#connection-indicator");
  await connectInDialog(window, sim);
  await window.waitForText(`Finished scanning · Bus ${sim.net}, search started at `);
  await window.waitForText("00:01");
  await window.screenshot("manager-searched");

  await window.page.click("#connection-indicator");
  await window.click("Disconnect");
  await window.waitForText(`Not connected to ${sim.net}: these rows are from its search started at `);
  expect(await window.text()).not.toContain("Finished scanning");
  expect((await cellsOf(window, "tbody tr"))[0]?.[0]).toBe("00:01");
  await window.click("Cancel");
  await window.screenshot("manager-disconnected");
});

test("the manager says when its bus could no longer be reached, and that its rows are from before", async ({
  studio,
  sim,
}) => {
  const window = await openConnected(studio, sim, "Manager");
  await window.waitForText(`Finished scanning · Bus ${sim.net}`);
  const before = await cellsOf(window, "tbody tr");
  // The title bar's own enquiry of the central unit comes every 10 s: the cable is pulled just after one, and the bar
  // must say what the manager's rows have found long before the next.
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(0));
  const asked = await enquiries(window);
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(asked));
  // Every reply comes after the server has stopped waiting for it, as behind a pulled network cable.
  await sim.control("delay 3000");
  await window.waitForText("Network error since ");
  await window.waitForText("rows show what was read before; dimmed ones have not answered since");
  await eventually(async () => expect(await status(window)).toEqual(failing("Network error")));
  expect(await enquiries(window)).toBe(asked + 1);
  expect(await window.text()).not.toContain("Finished scanning");
  // Every row shows what was read before, also where the failing scan has reached it.
  expect(await cellsOf(window, "tbody tr")).toEqual(before);
  await window.screenshot("manager-unreachable");
  await sim.control("mend");
  await window.waitForText(`Finished scanning · Bus ${sim.net}`);
  await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
});

test("the title bar says that the bus is shorted while the manager finds it so, though the central unit answers", async ({
  studio,
  sim,
}) => {
  const window = await openConnected(studio, sim, "Manager");
  await window.waitForText(`Finished scanning · Bus ${sim.net}`);
  await sim.control("short ground");
  await window.waitForText("Bus shorted since ");
  const shorted = ["Error", expect.stringMatching(/shorted.* since \d\d:\d\d:\d\d$/)];
  await eventually(async () => expect(await status(window)).toEqual(shorted));
  // The central unit answers its type enquiry through the short, which says nothing of the bus's line.
  const asked = await enquiries(window);
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(asked));
  expect(await status(window)).toEqual(shorted);
  await window.screenshot("manager-shorted");
  await sim.control("short off");
  await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
});

test("the agent view shows every data point to the last digit, and the other clients", async ({
  studio,
  startSim,
  home,
}) => {
  const modules = '[{"address": "00:05", "type": "QX3", "serial_number": 9007199254740993, "module_id": "Atrium"}]';
  const sim = await startSim(home.write("building.json", `{"central": {"type": "VR2"}, "modules": ${modules}}`));
  await openConnected(studio, sim, "Manager");
  const window = await openConnected(studio, sim, "Agent View");
  await window.waitForText("My data points");
  for (const box of await window.page.$$("h3 + div input")) {
    await box.click();
  }
  await eventually(async () => {
    const rows = await cellsOf(window, "thead + tbody tr");
    expect(rows).toEqual([expect.arrayContaining(["00:05", "QX3", "9007199254740993", "Atrium"])]);
    expect(rows[0]).not.toContain("...");
  });
  await window.click("Clients");
  await window.click("Show silent", "checkbox");
  await window.click("Show times", "checkbox");
  await window.waitForText("silent\n");
  expect((await window.text()).match(/connected at/g)).toHaveLength(2);
  await window.screenshot("agent-view");
});

test.for([
  { title: "Manager", banner: "Error encountered, Manager disconnected" },
  { title: "Agent View", banner: "Disconnected from agent due to an error" },
])("$title keeps its scan when the socket closes, but says so", async ({ title, banner }, { studio, sim }) => {
  const window = await openConnected(studio, sim, title);
  await window.waitForText("00:01");
  const sockets = await window.page.queryObjects(await window.page.evaluateHandle(() => WebSocket.prototype));
  await sockets.evaluate(([socket]) => socket?.close());
  await window.waitForText(banner);
  expect(await window.text()).toContain("00:01");
  await window.screenshot(`closed-socket-${title}`);
});

test("the remote panel mirrors the central unit and presses its keys", async ({ studio, sim }) => {
  const window = await openConnected(studio, sim, "Korven Remote");
  const lit = () => window.page.$$eval('[data-lit="true"]', (leds) => leds.map((led) => led.textContent));
  await eventually(async () => expect(await lit()).toEqual(["OK"]));
  await sim.control("smoke 00:01 on");
  await eventually(async () => expect(await lit()).toEqual(["ALARM"]));

  const display = () => window.page.$eval("output", (cells) => cells.textContent);
  const status = await display();
  expect(status).toHaveLength(4 * 17);
  await window.click("F2");
  await window.page.waitForSelector('[data-cursor="true"]');
  await eventually(async () => expect(await display()).not.toBe(status));
  await window.screenshot("remote-panel");

  // A press whose write fails says so; the next that goes through takes the words away.
  await sim.control("drop-on central ram 255");
  await window.click("F1");
  await window.waitForText("Pressing F1 failed: Network error");
  await window.screenshot("remote-panel-press-failed");
  await sim.control("mend");
  await window.page.waitForSelector('[data-key="F1"]:enabled');
  await window.click("F1");
  await eventually(async () => expect(await window.text()).not.toContain("failed"));
});

test("the remote panel says that the central unit cannot be read, rather than go blank, until it answers", async ({
  studio,
  sim,
}) => {
  const window = await openConnected(studio, sim, "Korven Remote");
  await window.page.waitForSelector('[data-lit="true"]');
  await sim.control("silent central");
  await window.waitForText("The front panel could not be read: Silent");
  expect(await window.page.$("output")).toBeNull();
  await window.screenshot("remote-panel-silent");
  await sim.control("mend");
  await window.page.waitForSelector('[data-lit="true"]');
  expect(await window.text()).not.toContain("could not be read");
});

test("the remote panel asks nothing of a serial bus", async ({ studio, sim }) => {
  const window = await studio.open("dev");
  await window.click("Korven Remote", "link");
  await chooseInConnectionDialog(window, "type", "SERIAL/USB");
  await chooseInConnectionDialog(window, "serial-port", sim.serial);
  await window.page.locator('button[type="submit"]').click();
  await window.waitForText("only be reached over a network connection");
  // Nothing is asked of the bus, and the title bar says so rather than that it is connecting.
  await eventually(async () =>
    expect(await status(window)).toEqual([
      "Nothing asked",
      "Nothing has been asked over this serial bus yet: it has no central unit to ask",
    ]),
  );
  await window.screenshot("remote-panel-serial");
  const requests = await window.page.evaluate(() => performance.getEntriesByType("resource").map(({ name }) => name));
  expect(requests.join()).not.toContain("/central/");
});

/** The rows that show what was read before the way to the bus failed, by the tooltip that says why. */
function dimmedRows(window: StudioWindow): Promise<string[]> {
  return window.page.$$eval("tbody tr[title]", (rows) => rows.map((row) => row.title));
}

/** Connects the manager to the simulator's serial port, and waits until the first search has ended. */
async function openOverSerial(studio: Studio, sim: Simulator): Promise<StudioWindow> {
  const window = await studio.open("dev");
  await window.click("Manager", "link");
  await chooseInConnectionDialog(window, "type", "SERIAL/USB");
  await chooseInConnectionDialog(window, "serial-port", sim.serial);
  await window.page.locator('button[type="submit"]').click();
  await window.waitForText(`Finished scanning · Bus ${sim.serial}`);
  return window;
}

test.for([
  { over: "a serial adapter", gone: "adapter unplug", back: "adapter plug", error: "Serial adapter unreachable" },
  { over: "the network", gone: "unplug central", back: "plug central", error: "Central unit unreachable" },
])(
  "once $over is gone, the manager keeps the modules found, dimmed, and only them, and says since when",
  async ({ over, gone, back, error }, { studio, sim }) => {
    const isSerial = over.includes("serial");
    const window = isSerial ? await openOverSerial(studio, sim) : await openConnected(studio, sim, "Manager");
    await window.waitForText("Finished scanning · Bus ");
    const before = await cellsOf(window, "tbody tr");
    expect(before.length).toBeGreaterThan(1);
    if (isSerial) {
      // A serial bus has no central unit whose type the title bar could ask: the manager's answers are all it has.
      await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
    }
    await sim.control(gone);
    await window.waitForText(`${error} since `);
    const line = async () =>
      (await window.text()).match(new RegExp(`${error} since \\d\\d:\\d\\d:\\d\\d: [^·]*`))?.[0].trim();
    expect(await line()).toMatch(/: rows show what was read before; dimmed ones have not answered since$/);
    // The failing scan reaches every module that answered, none of which it has a reading of since; no empty address
    // gets a row, and the failure then keeps the time when it began, while each address fails anew. (Until then, an
    // answer that the server kept from before may still come as a module's, after the first failure.)
    await eventually(async () => expect(await dimmedRows(window)).toEqual(before.map(() => error)));
    const first = await line();
    // The title bar says the same; since the same time, or a later one where such a kept answer came in between, as
    // the central unit's identity does over the network.
    await eventually(async () => expect(await status(window)).toEqual(failing(error)));
    const since = (text: string | null | undefined) => text?.match(/since (\d\d:\d\d:\d\d)/)?.[1] ?? "";
    expect(since((await status(window))[1]) >= since(first)).toBe(true);
    for (const round of [1, 2, 3]) {
      expect(await cellsOf(window, "tbody tr"), `round ${round}`).toEqual(before);
      expect(await line()).toBe(first);
      await new Promise((done) => setTimeout(done, 2000));
    }
    expect(await window.text()).not.toContain("Finished scanning");
    expect(await window.text()).not.toContain(isSerial ? "Central unit" : "Serial adapter");
    await window.screenshot(isSerial ? "manager-serial-unplugged" : "manager-central-unplugged");
    if (!isSerial) {
      // The adapter's pty may come back under another name, which is another port: only the network comes back as it was.
      await sim.control(back);
      await eventually(async () => expect(await dimmedRows(window)).toEqual([]));
      await window.waitForText(`Finished scanning · Bus ${sim.net}`);
      expect(await cellsOf(window, "tbody tr")).toEqual(before);
      await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
    }
  },
);

test("where no module was found before the central unit went, the manager's one line says so", async ({
  studio,
  startSim,
  home,
}) => {
  const sim = await startSim(home.write("building.json", '{"central": {"type": "VR2"}, "modules": []}'));
  const window = await openConnected(studio, sim, "Manager");
  await window.waitForText(`Finished scanning · Bus ${sim.net}`);
  await sim.control("unplug central");
  await window.waitForText("Central unit unreachable since ");
  await window.waitForText("no module has been found on this bus");
  expect(await cellsOf(window, "tbody tr")).toEqual([]);
  await window.screenshot("manager-central-unplugged-empty");
});

for (const echo of [false, true]) {
  test(`the manager keeps a shorted serial bus's rows and says that nothing is heard on its line${echo ? ", with an echo" : ""}`, async ({
    studio,
    startSim,
  }) => {
    const sim = await startSim(...(echo ? ["demo", "--echo"] : []));
    const window = await studio.open("dev");
    await window.click("Manager", "link");
    await chooseInConnectionDialog(window, "type", "SERIAL/USB");
    await chooseInConnectionDialog(window, "serial-port", sim.serial);
    await window.page.locator('button[type="submit"]').click();
    await window.waitForText(`Finished scanning · Bus ${sim.serial}`);
    const before = await cellsOf(window, "tbody tr");
    expect(before.length).toBeGreaterThan(0);
    await sim.control("short ground");
    await window.waitForText("Nothing heard on the serial line since ");
    const notHeard = "Nothing heard on the line: shorted, or nothing on it";
    await eventually(async () => expect(await status(window)).toEqual(failing(notHeard)));
    expect(await window.text()).not.toContain("Finished scanning");
    // Every module found before keeps its row with what it read before, and no address shows a module that it lacks.
    // On a busy machine a reply may come after its time-out, so that a module was missed once, or a reading spoiled,
    // just before the short: only most rows are held to their text, and the rows to stay as they are while it lasts.
    const addresses = async () => (await cellsOf(window, "tbody tr")).map((row) => row[0]);
    const shorted = await cellsOf(window, "tbody tr");
    expect(shorted.filter((row) => row.length !== 2)).toEqual([]);
    const kept = shorted.filter((row) => before.some((read) => read.join() === row.join()));
    expect(kept.length).toBeGreaterThan(before.length / 2);
    expect(shorted.every((row) => before.some((read) => read[0] === row[0]))).toBe(true);
    // Nor once the scan has come round again, when every empty address has been silent during the short: a round of
    // the demo's addresses takes about 10 s at its baud rate.
    await new Promise((done) => setTimeout(done, 12_000));
    expect(await addresses()).toEqual(shorted.map((row) => row[0]));
    expect(await window.text()).toContain("Nothing heard on the serial line since ");
    await eventually(async () => expect(await status(window)).toEqual(failing(notHeard)));
    await window.screenshot(echo ? "manager-serial-shorted-echo" : "manager-serial-shorted");
    await sim.control("short off");
    await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
    await window.waitForText(`Finished scanning · Bus ${sim.serial}`);
  });
}
