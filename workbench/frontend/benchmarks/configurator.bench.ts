import { range } from "@/common/utils";
import { io, largestProject, project } from "@/smoke-project/testing/projects";
import {
  answer,
  expectTitle,
  field,
  retype,
  waitForTransfer,
  writeProjectFile,
} from "../tests/configurator/configurator";
import { type StudioWindow, test } from "../tests/support";
import { median, report } from "./support/figure";

const RUNS = 9;

const PROJECTS = {
  "236 modules": largestProject,
  "59 N27": () => project(range(59).map((index) => io(`00:${index + 1}`, "N27"))),
};

/** The milliseconds from the page's next key press or click to the end of the first frame that meets the condition. */
async function timeUntil({ page }: StudioWindow, act: () => Promise<unknown>, condition: string): Promise<number> {
  await page.evaluate(`{
    const frame = () => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
    const input = new Promise((seen) => {
      for (const type of ["keydown", "click"]) addEventListener(type, seen, { capture: true, once: true });
    });
    window.measured = input.then(async ({ timeStamp }) => {
      do await frame(); while (!(${condition}));
      return performance.now() - timeStamp;
    });
    undefined;
  }`);
  await act();
  return page.evaluate("window.measured") as Promise<number>;
}

/** The file dialog is the user's time: the clock starts when the page has asked for the file's text. */
async function timeOpening(window: StudioWindow, path: string): Promise<number> {
  await window.page.evaluate(`{
    const { invoke } = vumoShell;
    const frame = () => new Promise((drawn) => requestAnimationFrame(() => setTimeout(drawn)));
    window.measured = new Promise((done) => {
      window.vumoShell = { ...vumoShell, invoke(procedure, args) {
        const start = performance.now();
        const result = invoke(procedure, args);
        if (procedure === "file_read_text") result.then(async () => {
          do await frame(); while (!document.querySelector('[id$="-fire-cells"]'));
          done(performance.now() - start);
        });
        return result;
      }};
    });
    undefined;
  }`);
  await window.click("Open project");
  await window.answerFileDialog(path);
  return window.page.evaluate("window.measured") as Promise<number>;
}

/** Writes the project, and gives the number of changes that the table saw while the progress ran. */
async function countRedrawsWhileWriting(window: StudioWindow): Promise<number> {
  await window.click("Write to VU:KORVEN");
  await window.page.waitForSelector('[role="dialog"]');
  await (await window.page.$('[role="dialog"] input'))?.click();
  await window.page.evaluate(`{
    window.redraws = 0;
    const table = document.querySelector("[data-scrolls-fields]:not(aside)");
    const everything = { subtree: true, childList: true, attributes: true, characterData: true };
    new MutationObserver((changes) => (redraws += changes.length)).observe(table, everything);
  }`);
  await answer(window, "Continue");
  await waitForTransfer(window, "Writing has completed successfully.");
  const redraws = (await window.page.evaluate("redraws")) as number;
  await answer(window, "Close");
  return redraws;
}

/** Reads the project back, and gives the parameters in the order asked for. */
async function listReads(window: StudioWindow): Promise<string[]> {
  const reads: string[] = [];
  window.page.on("request", (request) => {
    if (request.method() === "GET" && request.url().includes("/eeprom/param/")) {
      reads.push(request.url());
    }
  });
  await window.click("Read from VU:KORVEN");
  await waitForTransfer(window, "Read project");
  return reads;
}

for (const [name, makeProject] of Object.entries(PROJECTS)) {
  test(name, async ({ studio, sim, home }) => {
    const figure = (what: string, measured: number, reference: number) =>
      report({ name: `Configurator, ${name}: ${what}`, measured, reference });
    const window = await studio.open("smoke-configurator", "--net", sim.net);
    const { keyboard } = window.page;
    const time = (act: () => Promise<unknown>, condition = "true") => timeUntil(window, act, condition);
    const withControl = async (key: "s" | "z" | "Z") => {
      await keyboard.down("Control");
      await (key === "Z" ? keyboard.down("Shift") : undefined);
      const milliseconds = await time(
        () => keyboard.press(key),
        key === "s" ? '!document.title.includes("●")' : "true",
      );
      await keyboard.up("Shift");
      await keyboard.up("Control");
      return milliseconds;
    };

    figure("open", await timeOpening(window, writeProjectFile(home, "plant.qxp", makeProject())), 1000);
    await retype(window, await field(window, 0, "name"), "x");
    figure("keystroke", await median(RUNS, () => time(() => keyboard.press("a"))), 50);
    const undo = async () => {
      const milliseconds = await withControl("z");
      await withControl("Z");
      return milliseconds;
    };
    figure("undo", await median(RUNS, undo), 50);
    const save = async () => {
      await keyboard.press("Backspace");
      await expectTitle(window, "Plant ●");
      return withControl("s");
    };
    figure("save", await median(RUNS, save), 200);
    const compile = async () => {
      const shown = `document.querySelector('[role="dialog"]')`;
      const milliseconds = await time(() => window.click("Write to VU:KORVEN"), shown);
      await answer(window, "Cancel");
      return milliseconds;
    };
    figure("compile, to the write dialog", await median(RUNS, compile), 200);

    const redraws = await countRedrawsWhileWriting(window);
    report({
      name: `Configurator, ${name}: table changes while writing`,
      unit: "count",
      measured: redraws,
      reference: 0,
    });
    const reads = await listReads(window);
    report({
      name: `Configurator, ${name}: requests to read it back`,
      unit: "count",
      measured: reads.length,
      referenceName: "distinct parameters",
      reference: new Set(reads).size,
    });
  });
}
