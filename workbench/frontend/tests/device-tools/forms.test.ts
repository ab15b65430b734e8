import { expect } from "vitest";
import { chooseInConnectionDialog, eventually, type Simulator, type StudioWindow, test } from "../support";
import { enquiries, expectWords, failing, sampleForm, status, unitOf } from "./pages";

const box = (name: string) => `[data-name="${name}"]`;
const field = (name: string) => `${box(name)} input`;

function form(...widgets: object[]) {
  const font = { "Font.Color": "clBlack", "Font.Height": -12, "Font.Name": "Arial", "Font.Style": [] };
  const Children = widgets.map((widget, row) => ({ Left: 20, Top: 40 + 50 * row, Width: 200, Height: 44, ...widget }));
  return { Type: "TVUMOForm", ClientWidth: 420, ClientHeight: 360, ...font, Children };
}

async function expectShown(window: StudioWindow, name: string, text: string) {
  await eventually(async () =>
    expect(await window.page.$eval(`input:is(${field(name)})`, (input) => input.value)).toBe(text),
  );
}

async function expectBackground(window: StudioWindow, name: string, color: string) {
  const background = () => window.page.$eval(box(name), (element) => getComputedStyle(element).backgroundColor);
  await eventually(async () => expect(await background()).toBe(color));
}

/** What the edit Scaled and the check box Bit say of their last writes. */
function failuresOf(window: StudioWindow): Promise<string[]> {
  return window.page.$$eval(`${field("Scaled")}, ${box("Bit")} label`, (found) =>
    found.map((element) => (element as HTMLElement).title),
  );
}

async function enter(window: StudioWindow, name: string, text: string) {
  await window.page.click(field(name), { count: 3 });
  await window.page.keyboard.type(`${text}\n`);
}

const number = { MemoryType: "mtEEprom", NumericType: "ntUnsigned", Scale: 1, SilentColor: "clRed" };
const bound = form(
  {
    ...number,
    Type: "TVSEdit",
    Name: "Scaled",
    ParameterNr: 100,
    ParamMaskStr: "00F0",
    Scale: 0.5,
    Offset: 10,
    Decimals: 1,
  },
  { ...number, Type: "TVSEdit32", Name: "Wide", ParameterNr: 102, ParamMaskStr: "FFFFFFFF" },
  {
    Type: "TVSCheckbox",
    Name: "Bit",
    ParameterNr: 100,
    ParamMaskStr: "0010",
    ActiveCaption: "On",
    PassiveCaption: "Off",
  },
  {
    Type: "TVSRadioGroup",
    Name: "Mode",
    ParameterNr: 101,
    ParamMaskStr: "0300",
    Columns: 3,
    "Items.Strings": ["Zero", "One", "Two"],
    "Values.Strings": ["0", "1", "2"],
  },
  { Type: "TVSText", Name: "Id", TextType: "mtMemText", ParameterNr: 272 },
  { Type: "TVSVersion", Name: "Type", SilentString: "" },
);

test("controls show, follow and change only their own bits", async ({ studio, sim, home }) => {
  await sim.control("write 00:01 eeprom 100 0x1234 0 0 7");
  await sim.control("write 00:01 ram 100 0x0F00 0x0245");
  const window = await studio.open("dff", await home.writeForm("form.dff", bound), ...unitOf(sim, "00:01"));
  await expectShown(window, "Scaled", "11.5");
  await expectShown(window, "Wide", "7");
  await window.page.waitForSelector(`${field("Mode")}:checked`);
  await expectShown(window, "Id", "Garage supply");
  await eventually(async () => expect(await window.nativeTitle()).toBe("00:01 - DFF"));

  await enter(window, "Scaled", "99");
  await window.waitForText("Value must be less than 17.5");
  await window.waitForText("EEPROM\n0x0064\n0x00F0");
  await window.screenshot("form-out-of-range");
  expect(await sim.control("writes")).toBe("");
  await enter(window, "Scaled", "12");
  await expectWords(sim, "00:01 eeprom 100", "1244");

  await enter(window, "Wide", "4294967295");
  await expectWords(sim, "00:01 eeprom 102 2", "FFFF FFFF");
  await expectShown(window, "Wide", "4294967295");

  await window.click("Off", "checkbox");
  await expectWords(sim, "00:01 ram 100", "0F10");
  await window.click("One", "radio");
  await expectWords(sim, "00:01 ram 101", "0145");
  await enter(window, "Id", "Roof");
  await expectWords(sim, "00:01 eeprom 272 2", "526F 6F66");

  await sim.control("silent 00:01");
  await expectBackground(window, "Scaled", "rgb(255, 0, 0)");
  await sim.control("write 00:01 eeprom 100 0");
  await sim.control("mend");
  await expectShown(window, "Scaled", "10.0");
  await expectBackground(window, "Scaled", "rgb(255, 255, 255)");

  await sim.control("write 00:01 eeprom 272 0x4861 0x6C6C 0");
  await expectShown(window, "Id", "Hall");
});

test("controls that share a word each keep what the others wrote just before", async ({ studio, sim, home }) => {
  const shared = form(
    { ...number, Type: "TVSEdit", Name: "High", ParameterNr: 100, ParamMaskStr: "FF00" },
    { ...number, Type: "TVSEdit", Name: "Low", ParameterNr: 100, ParamMaskStr: "000F" },
    {
      Type: "TVSCheckbox",
      Name: "Bit",
      Caption: "Bit",
      MemoryType: "mtEEprom",
      ParameterNr: 100,
      ParamMaskStr: "0010",
    },
    {
      Type: "TVSRadioGroup",
      Name: "Mode",
      MemoryType: "mtEEprom",
      ParameterNr: 100,
      ParamMaskStr: "0060",
      Columns: 2,
      "Items.Strings": ["Zero", "One"],
      "Values.Strings": ["0", "1"],
    },
  );
  await sim.control("write 00:01 eeprom 100 0x1E00");
  const window = await studio.open("dff", await home.writeForm("shared.dff", shared), ...unitOf(sim, "00:01"));
  await expectShown(window, "High", "30");
  // Each change follows the last one's answer at once, before the form's next read of the word.
  await enter(window, "High", "45");
  await enter(window, "Low", "3");
  await expectWords(sim, "00:01 eeprom 100", "2D03");
  await window.click("Bit", "checkbox");
  await window.click("One", "radio");
  await enter(window, "Low", "5");
  await expectWords(sim, "00:01 eeprom 100", "2D35");
  await expectShown(window, "High", "45");
  await expectShown(window, "Low", "5");
});

test("two windows that write bits of one word keep what the other wrote just before", async ({ studio, sim, home }) => {
  const shared = form(
    { ...number, Type: "TVSEdit", Name: "High", ParameterNr: 100, ParamMaskStr: "FF00" },
    { ...number, Type: "TVSEdit", Name: "Low", ParameterNr: 100, ParamMaskStr: "00FF" },
  );
  await sim.control("write 00:01 eeprom 100 0x0102");
  const file = await home.writeForm("shared.dff", shared);
  const first = await studio.open("dff", file, ...unitOf(sim, "00:01"));
  const second = await studio.open("dff", file, ...unitOf(sim, "00:01"));
  await expectShown(first, "High", "1");
  await expectShown(second, "Low", "2");
  // The second window's Enter comes once the first's write has been answered, before its own poll has read the word.
  await second.page.click(field("Low"), { count: 3 });
  await second.page.keyboard.type("7");
  await enter(first, "High", "5");
  await expectShown(first, "High", "5");
  await second.page.keyboard.press("Enter");
  await expectWords(sim, "00:01 eeprom 100", "0507");
  await expectShown(second, "High", "5");
  await expectShown(first, "Low", "7");
});

test("the low word of a 32-bit number stays when the high word is refused", async ({ studio, sim, home }) => {
  await sim.control("write 00:01 eeprom 100 0x10 0 1 0x86A0");
  await sim.control("protect 00:01 eeprom 102");
  const window = await studio.open("dff", await home.writeForm("form.dff", bound), ...unitOf(sim, "00:01"));
  await expectShown(window, "Wide", "100000");
  await expectShown(window, "Scaled", "10.5");
  await enter(window, "Wide", "5");
  await window.waitForText("Not written: the unit kept another value");
  await expectShown(window, "Wide", "100000");
  // A later write has arrived, so the low word would have too.
  await enter(window, "Scaled", "11");
  await expectWords(sim, "00:01 eeprom 100 4", "0020 0000 0001 86A0");
});

test("broken objects become placeholders and entries of the issue log", async ({ studio, sim, home }) => {
  const inner = { Type: "TLabel", Left: 2, Top: 2, Width: 90, Height: 16, Caption: "<b>Inside</b>" };
  const broken = form(
    { Type: "TLabel", Name: "NoCaption" },
    { Type: "TUnknown", Color: -5, "Font.Name": 7, "Font.Style": 1, Hint: [], Children: [inner] },
    { Type: "TContainer", Children: [{ ...inner, Caption: "Hidden" }] },
  );
  const window = await studio.open("dff", await home.writeForm("form.dff", broken), ...unitOf(sim, "00:01"));
  await window.waitForText("<b>Inside</b>");
  expect(await window.text()).not.toContain("Hidden");
  await window.page.click("footer button", { count: 2 });
  await window.waitForText("root.NoCaption.Caption invalid_type");
  await window.waitForText("-5 is an unsupported color");
  await window.screenshot("form-issue-log");
});

test("every page of the sample forms is drawn without an issue", async ({ studio, sim }) => {
  await sim.control("smoke 00:01 on");
  const units = { "QX2-1_004": "00:01", QX3: "00:08", T03: "00:20", VR2: "central" };
  for (const [name, address] of Object.entries(units)) {
    const window = await studio.open("dff", sampleForm(name), ...unitOf(sim, address));
    await window.waitForText(`${name.slice(0, 3)} `);
    await window.page.waitForFunction(
      () => document.querySelector<HTMLImageElement>('[alt="DFF Image"]')?.naturalWidth,
    );
    for (const [index, tab] of (await window.page.$$('[role="tab"]')).entries()) {
      await tab.click();
      await window.screenshot(`form-${name}-${index + 1}`);
    }
    expect(await window.page.$("footer button")).toBeNull();
    studio.tell("window", "close", window.label);
    await window.closed();
  }
});

test("a value that the unit does not give is unknown, and a write that it does not take says so", async ({
  studio,
  sim,
  home,
}) => {
  // The central unit's memory ends before this parameter, so every read of it fails.
  const beyond = form(
    {
      ...number,
      Type: "TVSEdit",
      Name: "Beyond",
      ParameterNr: 0x5000,
      ParamMaskStr: "FFFF",
      Decimals: 1,
    },
    { Type: "TVSText", Name: "Past", TextType: "mtMemText", ParameterNr: 16370 },
  );
  const central = await studio.open("dff", await home.writeForm("beyond.dff", beyond), ...unitOf(sim, "central"));
  await expectShown(central, "Beyond", "?");
  const asked = () => central.page.evaluate(() => performance.getEntriesByType("resource").map(({ name }) => name));
  expect((await asked()).filter((name) => name.includes("/param/"))).toEqual([]);
  await central.screenshot("form-value-unknown");
  await central.page.click("footer button", { count: 2 });
  await central.waitForText("ParameterNr 20480 is not a parameter (0 to 16383)");
  await central.waitForText("ParameterNr 16370 and the 15 after it are not all parameters (0 to 16383)");
  studio.tell("window", "close", central.label);
  await central.closed();

  await sim.control("write 00:01 eeprom 100 0x1234");
  await sim.control("write 00:01 ram 100 0x0F00");
  const window = await studio.open("dff", await home.writeForm("form.dff", bound), ...unitOf(sim, "00:01"));
  await expectShown(window, "Scaled", "11.5");
  await window.page.waitForSelector(`${field("Bit")}:not(:checked)`);
  await sim.control("silent-from 00:01 1");
  await enter(window, "Scaled", "12");
  await window.waitForText("Not known whether written: Silent");
  await expectShown(window, "Scaled", "?");
  await window.page.waitForSelector(`${field("Bit")}[data-unknown="true"]`);
  // A choice would be scattered into bits that are not known, and none of them is known to be the unit's.
  await window.page.waitForSelector(`${field("Mode")}[data-unknown="true"]:disabled`);
  await enter(window, "Scaled", "13");
  await window.waitForText("The unit's value is not known, so nothing can be written");
  await window.page.keyboard.press("Escape");
  // Its caption may already be gone, as the module's silence has been read. The form asks the unit's type before it
  // writes, and a silent unit does not say it, so the bit is not sent: once the server's cache can no longer answer
  // for the type that the module gave before the write.
  await sim.outlastServerCache();
  await window.page.click(field("Bit"));
  await eventually(async () =>
    expect(await failuresOf(window)).toEqual([
      "Not known whether written: Silent",
      "Not written: the unit's type could not be read: Silent",
    ]),
  );
  await window.screenshot("form-write-to-silent");
  expect(await sim.control("read 00:01 eeprom 100")).toBe("1234");
  expect(await sim.control("read 00:01 ram 100")).toBe("0F00");

  await sim.control("mend");
  await expectShown(window, "Scaled", "11.5");
  await window.page.waitForSelector(`${field("Mode")}:enabled`);
  await enter(window, "Scaled", "12");
  await expectWords(sim, "00:01 eeprom 100", "1244");
  // The check box's write was never sent, and the unit, read again since, holds the bit as it was.
  await eventually(async () =>
    expect(await failuresOf(window)).toEqual(["", "Not written: the unit's type could not be read: Silent"]),
  );
  expect(await window.text()).not.toContain("written:");
});

/**
 * How the parts of a form's bar lie: whether the failure's words stand whole or hide, and whether each part that shows keeps
 * inside the bar, clear of the others and of the issue log's sign, its words clipped to it.
 */
function barLayout(window: StudioWindow) {
  return window.page.$eval("footer", (footer) => {
    const alert = footer.querySelector('[role="alert"]') as HTMLElement;
    const words = alert.firstElementChild as HTMLElement;
    const bar = footer.getBoundingClientRect();
    const parts = [...footer.children]
      .map((part) => ({ part: part as HTMLElement, box: part.getBoundingClientRect() }))
      .filter(({ box }) => box.width > 0);
    const overlaps = parts.flatMap(({ part, box }, index) =>
      parts
        .slice(index + 1)
        .filter(({ box: other }) => Math.min(box.right, other.right) - Math.max(box.left, other.left) > 0.5)
        .map(({ part: other }) => `${part.className} over ${other.className}`),
    );
    const spilling = parts
      .filter(({ part }) => part.scrollWidth > part.clientWidth && getComputedStyle(part).overflowX !== "hidden")
      .map(({ part }) => part.className);
    const whole = words.offsetHeight <= alert.clientHeight && alert.scrollWidth <= alert.clientWidth;
    // Words that two lines cannot hold, in a part that scrolls through them all from the first line, none cut beside.
    const scrolls =
      !whole &&
      getComputedStyle(alert).overflowY === "auto" &&
      alert.scrollWidth <= alert.clientWidth &&
      alert.scrollHeight >= words.offsetHeight &&
      words.getBoundingClientRect().top >= alert.getBoundingClientRect().top - 0.5;
    return {
      text: alert.textContent,
      whole,
      scrolls,
      // Words that show but can be read neither whole nor by scrolling, as a few letters beside the address.
      cut: !whole && !scrolls && getComputedStyle(words).visibility !== "hidden",
      inBar: parts.every(({ box }) => box.left >= bar.left - 0.5 && box.right <= bar.right + 0.5),
      overlaps,
      spilling,
      sign: footer.querySelector("button") !== null,
      address: footer.children[1]?.textContent,
      // The words of the memory and address parts that their boxes cut.
      clipped: [...footer.children]
        .slice(0, 2)
        .flatMap((part) => [part, ...part.querySelectorAll("span")])
        .filter((part) => part.scrollWidth > part.clientWidth)
        .map((part) => part.textContent),
    };
  });
}

/** Whether the window's buttons lie within it, and which parts of the title bar cover another. */
function titleBarLayout(window: StudioWindow) {
  return window.page.$eval("header", (header) => {
    const boxes = [...header.children].map((part) => ({ name: part.className, box: part.getBoundingClientRect() }));
    const overlaps = boxes.flatMap(({ name, box }, index) =>
      boxes
        .slice(index + 1)
        .filter(({ box: other }) => Math.min(box.right, other.right) - Math.max(box.left, other.left) > 0.5)
        .map(({ name: other }) => `${name} over ${other}`),
    );
    const buttons = [...header.querySelectorAll(":scope > button")].map((button) => button.getBoundingClientRect());
    return { buttonsInWindow: buttons.every(({ right }) => right <= innerWidth + 0.5), overlaps };
  });
}

test.for([
  { locale: "en_US", width: 300, shown: { whole: true } },
  { locale: "sv_SE", width: 300, shown: { whole: true } },
  // Narrower than the memory and address parts together, with the sign of the issue log beside them.
  { locale: "en_US", width: 200, shown: { whole: true } },
  { locale: "sv_SE", width: 200, shown: { whole: true } },
  // So narrow that two lines of the whole bar cannot hold the text.
  { locale: "en_US", width: 120, shown: { scrolls: true } },
  { locale: "sv_SE", width: 160, shown: { scrolls: true } },
])(
  "a failed write's words can be read in the bar of a form $width px wide, in $locale, and cover nothing",
  async ({ locale, width, shown }, { startStudio, sim, home }) => {
    const studio = await startStudio({ locale });
    // Within the form, 20 px from its left, so that a click in it does not scroll the form aside.
    const edit = {
      ...number,
      Type: "TVSEdit",
      Name: "Scaled",
      ParameterNr: 100,
      ParamMaskStr: "FFFF",
      Width: width - 40,
    };
    // The rounded shape is logged, so that the bar shows the sign of the issue log.
    const logged = { Type: "TShape", Name: "Round", Shape: "stRoundRect", Width: 20, Height: 20 };
    const narrow = { ...form(edit, logged), ClientWidth: width, ClientHeight: 120 };
    await sim.control("write 00:01 eeprom 100 0x1234");
    await sim.control("protect 00:01 eeprom 100");
    const window = await studio.open("dff", await home.writeForm("narrow.dff", narrow), ...unitOf(sim, "00:01"));
    await expectShown(window, "Scaled", "4660");
    await enter(window, "Scaled", "37");
    await window.page.waitForSelector('footer [role="alert"]:not(:empty)');
    await window.page.mouse.move(width - 5, 5);
    const clear = { inBar: true, overlaps: [], spilling: [], sign: true, cut: false };
    const failed = expect.stringMatching(/^(Not written|Inte skrivet): /);
    await eventually(async () => expect(await barLayout(window)).toMatchObject({ ...clear, text: failed, ...shown }));
    // The title bar gives way too, keeping the window's buttons in the window and its parts apart.
    expect(await titleBarLayout(window)).toEqual({ buttonsInWindow: true, overlaps: [] });
    await window.screenshot(`form-narrow-failure-${width}-${locale}`);
    if (shown.scrolls) {
      await window.page.$eval('footer [role="alert"]', (alert) => alert.scrollTo(0, alert.scrollHeight));
      await window.screenshot(`form-narrow-failure-${width}-${locale}-scrolled`);
      await window.page.$eval('footer [role="alert"]', (alert) => alert.scrollTo(0, 0));
    }
    // The control under the pointer names where it reads, over the failure of an earlier write.
    await window.page.hover(field("Scaled"));
    await eventually(async () =>
      expect(await barLayout(window)).toMatchObject({ ...clear, text: failed, address: "0x00640xFFFF", clipped: [] }),
    );
    await window.screenshot(`form-narrow-hovered-${width}-${locale}`);
    await window.page.mouse.move(width - 5, 5);
    await eventually(async () => expect(await barLayout(window)).toMatchObject({ ...clear, text: failed, ...shown }));
    expect(await sim.control("read 00:01 eeprom 100")).toBe("1234");
  },
);

/** Connects a form window whose unit the user chooses to a module behind the simulator's central unit. */
async function connectToModule(window: StudioWindow, sim: Simulator, station: string) {
  await window.page.locator("#connection-socket-addr").fill(sim.net);
  await chooseInConnectionDialog(window, "unit-type", "VUMO module");
  await window.page.locator("#connection-addr-group").click();
  await window.page.keyboard.type(`0\n${station}\n`);
  await window.page.locator('[role="dialog"] button[type="submit"]').click();
  await window.waitForText("Connected");
}

test("a write's failure on one unit is not shown on the next that the form connects to", async ({
  studio,
  sim,
  home,
}) => {
  const edit = { ...number, Type: "TVSEdit", Name: "Scaled", ParameterNr: 100, ParamMaskStr: "FFFF" };
  await sim.control("write 00:01 eeprom 100 0x1234");
  await sim.control("write 00:02 eeprom 100 0x0042");
  await sim.control("protect 00:01 eeprom 100");
  const window = await studio.open(await home.writeForm("chosen.dff", form(edit)));
  await connectToModule(window, sim, "1");
  await expectShown(window, "Scaled", "4660");
  await enter(window, "Scaled", "37");
  await window.waitForText("Not written: the unit kept another value");

  await window.page.click("#connection-indicator");
  await window.click("Disconnect");
  await connectToModule(window, sim, "2");
  await expectShown(window, "Scaled", "66");
  await window.screenshot("form-next-unit");
  expect(await window.text()).not.toContain("Not written");
  expect(await failuresOf(window)).toEqual([""]);
  expect(await sim.control("read 00:01 eeprom 100")).toBe("1234");

  // Nor does the answer to a write that was under way when the form left its unit: it comes once the next is shown.
  await sim.control("write 00:03 eeprom 100 0x0007");
  await sim.control("protect 00:02 eeprom 100");
  await sim.control("late 00:02 1700 1");
  await enter(window, "Scaled", "50");
  await window.page.click("#connection-indicator");
  await window.click("Disconnect");
  await connectToModule(window, sim, "3");
  await expectShown(window, "Scaled", "7");
  expect(await window.text()).not.toContain("written:");
  expect(await failuresOf(window)).toEqual([""]);
  expect(await sim.control("read 00:02 eeprom 100")).toBe("0042");
});

test("a write's failure that is answered once the form has left its unit still reaches the issue log", async ({
  studio,
  sim,
  home,
}) => {
  const edit = { ...number, Type: "TVSEdit", Name: "Scaled", ParameterNr: 100, ParamMaskStr: "FFFF" };
  await sim.control("write 00:02 eeprom 100 0x0042");
  await sim.control("write 00:03 eeprom 100 0x0007");
  await sim.control("protect 00:02 eeprom 100");
  const window = await studio.open(await home.writeForm("chosen.dff", form(edit)));
  await connectToModule(window, sim, "2");
  await expectShown(window, "Scaled", "66");
  // Every reply of the unit comes late, so that the write's own answer comes once the form has left the unit.
  await sim.control("late 00:02 1500 4");
  await enter(window, "Scaled", "50");
  await window.page.click("#connection-indicator");
  await window.click("Disconnect");
  await connectToModule(window, sim, "3");
  await expectShown(window, "Scaled", "7");

  // The unit refused the write, or its answer was lost with the connection: either way the installer must be told
  // somewhere that the write to 00:02 did not go through, though the form no longer shows that unit.
  const logSign = await window.page.waitForSelector("footer button");
  await window.screenshot("form-left-unit-log");
  await logSign?.click({ count: 2 });
  await window.waitForText("Failed to write EEPROM parameter 100 of 00:02");
  expect(await window.text()).not.toContain("written:");
  expect(await sim.control("read 00:02 eeprom 100")).toBe("0042");
});

/** What each named control says of its value when it shows none: the title of its box, or of a part of it. */
function hintsOf(window: StudioWindow, names: string[]): Promise<string[]> {
  return window.page.evaluate(
    (wanted) =>
      wanted.map((name) => {
        const found = document.querySelector(`[data-name="${name}"]`) as HTMLElement;
        const titled = [found, ...found.querySelectorAll<HTMLElement>("[title]")].find((element) => element.title);
        return titled?.title ?? "";
      }),
    names,
  );
}

test("over a serial adapter that is gone, every control names the adapter, not a central unit", async ({
  studio,
  sim,
  home,
}) => {
  await sim.control("write 00:01 eeprom 100 0x1234 0 0 7");
  await sim.control("write 00:01 ram 100 0x0F00 0x0245");
  const serialUnit = ["--serial", sim.serialLink, "--vumo-addr", "00:01"];
  const window = await studio.open("dff", await home.writeForm("form.dff", bound), ...serialUnit);
  await expectShown(window, "Scaled", "11.5");
  await expectShown(window, "Id", "Garage supply");
  const controls = ["Scaled", "Wide", "Bit", "Mode", "Id"];
  // The title bar's own type enquiry comes every 10 s: the adapter is pulled just after one, and the bar must say
  // what the controls' reads have found long before the next.
  await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
  const asked = await enquiries(window);
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(asked));
  await sim.control("adapter unplug");
  await eventually(async () =>
    expect(await hintsOf(window, controls)).toEqual(controls.map(() => "Not read: Serial adapter unreachable")),
  );
  await eventually(async () => expect(await status(window)).toEqual(failing("Serial adapter unreachable")));
  // The version box no longer says that the unit answers, though no type enquiry has failed yet.
  await expectBackground(window, "Type", "rgb(255, 0, 0)");
  expect(await window.page.$eval(box("Type"), (element) => element.textContent)).toBe("");
  expect(await enquiries(window)).toBe(asked + 1);

  // A check box may be written while its bit is not known; the unit's type, asked first, cannot be read.
  await window.page.click(field("Bit"));
  const notWritten = "Not written: the unit's type could not be read: Serial adapter unreachable";
  await eventually(async () =>
    expect(await failuresOf(window)).toEqual(["Not read: Serial adapter unreachable", notWritten]),
  );
  // The bar shows the failure once the pointer has left the control, which shows where it reads till then.
  await window.page.mouse.move(1, 1);
  await window.waitForText(notWritten);
  await window.screenshot("form-adapter-gone");
  await window.page.click("footer button", { count: 2 });
  await window.waitForText(
    "Failed to write bit 4 of RAM parameter 100 of 00:01: the unit's type could not be read: Serial adapter unreachable",
  );
  expect(await window.text()).not.toContain("Central unit");
  expect(await sim.control("read 00:01 ram 100")).toBe("0F00");

  // Back, the adapter answers the controls' reads, and the title bar says so with them.
  await sim.control("adapter plug");
  await expectShown(window, "Scaled", "11.5");
  await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
  await expectBackground(window, "Type", "rgb(0, 128, 0)");
});

test("a version box that the unit's answers show back shows the type that answers then, not the one before", async ({
  studio,
  startSim,
  home,
}) => {
  // A module is swapped for another of another type while the network is gone.
  const modules = [
    { address: "00:05", type: "QX2", module_id: "Before" },
    { address: "00:05", type: "LG1", module_id: "After", plugged: false },
  ];
  const sim = await startSim(home.write("swap.json", JSON.stringify({ central: { type: "VR2" }, modules })));
  const typed = form(
    { ...number, Type: "TVSEdit", Name: "Group", ParameterNr: 0, ParamMaskStr: "FFFF" },
    { Type: "TVSVersion", Name: "Type", SilentString: "" },
  );
  const window = await studio.open("dff", await home.writeForm("typed.dff", typed), ...unitOf(sim, "00:05"));
  const shownType = () => window.page.$eval(box("Type"), (element) => element.textContent ?? "");
  await eventually(async () => expect(await shownType()).toMatch(/^QX2/));
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(0));
  const asked = await enquiries(window);
  await eventually(async () => expect(await enquiries(window)).toBeGreaterThan(asked));
  // Just after an enquiry, so that the next is due only well after the form's reads find the way back.
  await sim.control("delay 3000");
  await eventually(async () => expect(await status(window)).toEqual(failing("Network error")));
  await expectBackground(window, "Type", "rgb(255, 0, 0)");
  await sim.control("unplug @1");
  await sim.control("plug @2");
  await sim.control("mend");
  await eventually(async () => expect(await status(window)).toEqual(["Connected", ""]));
  expect(await shownType()).not.toMatch(/^QX2/);
  await eventually(async () => expect(await shownType()).toMatch(/^LG1/));
  await expectBackground(window, "Type", "rgb(0, 128, 0)");
  await window.screenshot("form-version-after-swap");
});
