import { expect } from "vitest";
import { eventually, test } from "../support";

test("every mode opens centred at its size, and its page learns what it is for", async ({ studio, home }) => {
  await home.writeForm("form.dff", { Type: "TVUMOForm", ClientWidth: 400, ClientHeight: 300 });
  await home.writeForm("huge.dff", { Type: "TVUMOForm", Width: 1e30, Height: 2 ** 40 });
  home.write("script.cfg", "P0001 0002");
  const unit = ["--net", "127.0.0.1:1", "--vumo-addr", "0:1"];
  const modes = [
    { words: ["dev"], mode: "dev", width: 1460, height: 800 },
    { words: ["dff", "form.dff", ...unit], mode: "dff", width: 400, height: 372 },
    { words: ["form.dff"], mode: "configurable-dff", width: 400, height: 372 },
    { words: ["huge.dff"], mode: "configurable-dff", width: 1920, height: 1080 },
    { words: ["cfg", "script.cfg", ...unit], mode: "cfg", width: 512, height: 384 },
    { words: ["script.cfg"], mode: "configurable-cfg", width: 512, height: 384 },
    { words: ["smoke-configurator"], mode: "smoke-configurator", width: 1460, height: 800 },
    { words: ["modbus-helper"], mode: "modbus-helper", width: 1460, height: 800 },
    { words: ["log", ...unit], mode: "log", width: 840, height: 720 },
  ];
  for (const { words, mode, width, height } of modes) {
    const window = await studio.open(...words);
    await eventually(async () =>
      expect(await window.geometry()).toEqual({ x: (1920 - width) / 2, y: (1080 - height) / 2, width, height }),
    );
    const config = await window.page.evaluate(() => globalThis.window.vumoShell?.invoke("get_startup_config", {}));
    expect(config).toMatchObject({ mode, serverAddress: studio.serverAddress, authToken: studio.authToken });
    studio.tell("window", "close", window.label);
    await window.closed();
  }
  await eventually(async () => expect(await studio.labels()).toEqual([]));
});

test("the last window ends a workbench without a command server, and its storage lasts", async ({ startStudio }) => {
  const first = await startStudio();
  const window = await first.open("dev");
  await window.waitForText("Warning!");
  await window.page.evaluate(() => localStorage.setItem("kept", "yes"));
  first.tell("server", "stop");
  expect(await first.labels()).toEqual(["1"]);
  await window.requestClose();
  expect(await first.program.exitCode).toBe(0);
  expect(first.log("full")).toContain("VUMO Studio shutting down. Exit code: None");

  const again = await (await startStudio()).open("dev");
  expect(await again.page.evaluate(() => localStorage.getItem("kept"))).toBe("yes");
});

test("neither the token nor a project's PIN reaches a log", async ({ studio, home }) => {
  const window = await studio.open(home.write("site.qxp", '<Component PinCode="pin-of-the-site"/>'));
  await eventually(() => expect(studio.log("frontend")).toContain("Starting App"));
  await window.page.evaluate(() => console.error("the last line"));
  await eventually(() => expect(studio.log("error")).toContain("the last line"));

  for (const name of ["low_level_vumo", "vumo_server", "error", "full", "frontend"] as const) {
    expect(studio.log(name)).not.toContain(studio.authToken);
    expect(studio.log(name)).not.toContain("pin-of-the-site");
  }
});

test("a window's page reads a module through the bus server", async ({ studio, sim }) => {
  await sim.control("write 00:01 eeprom 100 4660");
  const window = await studio.open("dev");
  const reply = await window.page.evaluate(
    async (url, token) => (await fetch(url, { headers: { Authorization: `Bearer ${token}` } })).json(),
    `http://${studio.serverAddress}/net/${sim.net}/units/00:01/eeprom/param/100`,
    studio.authToken,
  );
  expect(reply).toEqual({ data: 4660 });
});
