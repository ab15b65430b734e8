import { type ChildProcess, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { compileSmokeConfig } from "@/smoke-project/image";
import {
  answer,
  choose,
  expectTitle,
  field,
  LONG_TEST_MS,
  readProjectFile,
  retype,
  waitForTransfer,
} from "../../../workbench/frontend/tests/configurator/configurator";
import {
  BUILD_FOLDER,
  expect,
  Home,
  lineReader,
  programPath,
  test,
  vi,
} from "../../../workbench/frontend/tests/support";

vi.setConfig({ testTimeout: LONG_TEST_MS });

/**
 * Field Manager with its workbench on a factory-new building of its own, worked a step at a time; see field_day.cpp.
 * It runs in a home of its own, since one user has one workbench, and the test starts the other itself.
 */
class FieldManager {
  static async start(): Promise<FieldManager> {
    const home = new Home();
    const screenshots = join(BUILD_FOLDER, "screenshots");
    mkdirSync(screenshots, { recursive: true });
    const env = { ...home.env, LC_ALL: "en_US.UTF-8", LANGUAGE: "", VUMO_SCREENSHOTS: screenshots };
    const child = spawn(programPath("vumo-field-day"), [], {
      env,
      cwd: home.folder,
      stdio: ["pipe", "pipe", "inherit"],
    });
    const manager = new FieldManager(home, child, lineReader(child.stdout, "vumo-field-day"));
    const { net } = JSON.parse(await manager.readLine());
    if (typeof net !== "string") {
      throw new Error("vumo-field-day names no central unit");
    }
    manager.net = net;
    return manager;
  }

  /** The building's central unit. */
  net = "";

  private constructor(
    private readonly home: Home,
    private readonly child: ChildProcess,
    private readonly readLine: () => Promise<string>,
  ) {}

  /** Rejects with what went wrong, and with what the program printed on the way. */
  async run(step: "address" | "service"): Promise<void> {
    this.child.stdin?.write(`${step}\n`);
    const printed: string[] = [];
    for (let line = await this.readLine(); line !== "done"; line = await this.readLine()) {
      printed.push(line);
      if (line.startsWith("error: ")) {
        throw new Error(`Field Manager's ${step}: ${printed.join("\n")}`);
      }
    }
  }

  async stop(): Promise<void> {
    this.child.stdin?.end();
    const [code] = await once(this.child, "exit");
    await this.home.remove();
    expect(code).toBe(0);
  }
}

test("a factory-new bus is addressed, configured, written, read back, tested and reset", async ({
  startStudio,
  home,
}) => {
  const fieldManager = await FieldManager.start();
  try {
    // Six damper modules and two I/O modules, each at its factory address, take 00:01 to 00:08 as pressed: four QX2
    // and two QX3, then the I/O modules.
    await fieldManager.run("address");

    const studio = await startStudio();
    const window = await studio.open("smoke-configurator", "--net", fieldManager.net);
    await window.click("Scan VUMO bus");
    await answer(window, "Continue");
    await window.waitForText("Scanning done");
    await answer(window, "Create new project");
    await window.screenshot("day-scanned");
    await retype(window, "#Name", "Depot");
    for (const row of [2, 3]) {
      await retype(window, await field(window, row, "fire-cells"), "2");
    }
    await choose(window, await field(window, 4, "action"), "Fire Alarm Input");
    await retype(window, await field(window, 4, "fire-cells"), "1-2");
    await window.click("Save");
    await window.answerFileDialog(home.path("depot.qxp"));
    await expectTitle(window, "Depot");
    const project = readProjectFile(home, "depot.qxp");
    // The configurator takes all but the two damper modules of a type that it does not know.
    expect(project.modules.map(({ address }) => address.station)).toEqual([1, 2, 3, 4, 7, 8]);

    await window.click("Write to VU:KORVEN");
    await window.click("Continue with current configuration", "checkbox");
    await answer(window, "Continue");
    await waitForTransfer(window, "Writing has completed successfully.");
    await answer(window, "Close");

    await window.page.click('[aria-haspopup="menu"]');
    await window.click("Scan VUMO bus", "menuitem");
    await window.waitForText("A configuration already exists");
    await answer(window, "Read from VU:KORVEN");
    await waitForTransfer(window, "Read project: Depot");
    expect(await window.text()).not.toContain("could not be read");
    await answer(window, "Continue");
    await window.click("Save");
    await window.answerFileDialog(home.path("read.qxp"));
    await expectTitle(window, "Depot");
    expect(compileSmokeConfig(readProjectFile(home, "read.qxp"))).toEqual(compileSmokeConfig(project));
    await window.screenshot("day-read-back");
    await window.requestClose();
    await window.closed();

    await fieldManager.run("service");
  } finally {
    await fieldManager.stop();
  }
});
