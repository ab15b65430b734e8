// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, renderHook, screen } from "@testing-library/react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import "@/i18n";
import { range } from "@/common/utils";
import type { ResultListener, VumoUnitConnection } from "@/vumo/client";
import { VumoUnitConnectionContext } from "@/vumo/connection";
import type { CommunicationResult } from "@/vumo/types";
import { maskParam, unmaskParam } from "./binding/masks";
import { type EditWidget, NumberFormat } from "./binding/numberFormat";
import { DffForm } from "./DffForm";
import { parseNode } from "./document/parseNode";
import { useIssueLog } from "./IssueLog";

const PLACE = { Name: "It", Left: 1, Top: 2, Width: 30, Height: 40 };
const LABEL = { ...PLACE, Type: "TLabel", Caption: "Text" };
const NOTEBOOK = { ...PLACE, Type: "TTabbedNotebook", "TabFont.Color": 0, "TabFont.Height": -11, "TabFont.Name": "A" };

function edit(members: Partial<EditWidget>): NumberFormat {
  const plain = { ...PLACE, Type: "TVSEdit", NumericType: "ntUnsigned", ParamMaskStr: "FFFF", Scale: 1, Children: [] };
  return new NumberFormat({ ...plain, ...members } as EditWidget);
}

function draw(node: object) {
  const log = vi.fn();
  const { container } = render(<DffForm root={parseNode(node, log)} log={log} />);
  return { box: container.querySelector<HTMLElement>('[data-name="It"]'), issues: log.mock.calls.flat() };
}

afterEach(cleanup);

// The page lays nothing out here, so a change of size never comes; the window tests measure the bar.
beforeEach(() => {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      disconnect() {}
    },
  );
});

test("masks gather and scatter, also in the 32nd bit", () => {
  expect(maskParam(0x1234, 0xf0f0, 16)).toBe(0x13);
  expect(maskParam(0xaaaaaaaa, 0xffffffff, 32)).toBe(0xaaaaaaaa);
  expect(unmaskParam(0xab, 0x1234, 0xf00f, 16)).toBe(0xa23b);
  expect(unmaskParam(1, 0xf0000000, 0x0000000f, 32)).toBe(0xf0000001);
});

test.for<[Partial<EditWidget>, word: number, text: string, lowest: string, highest: string]>([
  [{ NumericType: "ntSigned" }, 0xfffb, "-5", "-32768", "32767"],
  [{ NumericType: "ntSigned", ParamMaskStr: "0FFF" }, 0xfffb, "4091", "0", "4095"],
  [{ NumericType: "ntDecimal", ParamMaskStr: "0003", Scale: 0.7, Decimals: 1 }, 0x8002, "1.4", "0", "2.1"],
  [{ NumericType: "ntSignedDecimal", ParamMaskStr: "00FF", Scale: -1 }, 0x1203, "-3", "-255", "0"],
  [
    { NumericType: "ntSigned", Type: "TVSEdit32", ParamMaskStr: "FFFFFFFF" },
    0xfffffffe,
    "-2",
    "-2147483648",
    "2147483647",
  ],
])("an edit with %j", ([members, word, text, lowest, highest]) => {
  const format = edit(members);
  expect(format.text(word)).toBe(text);
  expect(format.encode(text, word)).toBe(word);
  expect([format.check(lowest), format.check(highest)]).toEqual([undefined, undefined]);
  expect(format.check(`${Number(lowest) - 1}`)).toBe(`Value must be greater than ${lowest}`);
  expect(format.check(`${Number(highest) + 1}`)).toBe(`Value must be less than ${highest}`);
});

test("an edit takes only its own kind of text, and colours only a real range", () => {
  const hex = edit({ NumericType: "ntHexadecimal", ParamMaskStr: "0FF0", Scale: 7 });
  expect([hex.text(0xa0cd), hex.accept("ff"), hex.accept("g"), hex.encode("FF", 0xa00d)]).toEqual([
    "0C",
    "FF",
    undefined,
    0xaffd,
  ]);
  expect(["1,5", "-1", "1.2."].map((text) => edit({ NumericType: "ntDecimal" }).accept(text))).toEqual([
    "1.5",
    undefined,
    undefined,
  ]);
  expect(edit({}).check("")).toBe("Value must be a number");
  expect(edit({ Scale: 0 }).encode("0", 5)).toBeUndefined();
  const ranged = edit({ MinVal: 2, MaxVal: 4, MinColor: "clAqua", MaxColor: "clRed" });
  expect([1, 2, 4, 5].map((word) => ranged.rangeColor(word))).toEqual(["clAqua", undefined, undefined, "clRed"]);
  expect(edit({ MaxColor: "clRed" }).rangeColor(5)).toBeUndefined();
});

test.for<[string, unknown]>([
  ["root.0.Caption ", { ...LABEL, Name: undefined, Caption: undefined }],
  ["root.It.ParentFont ", { ...LABEL, ParentFont: true }],
  ["root.It.Color ", { ...LABEL, Color: 0x1000000 }],
  ["root.It.Children.0.Type ", { ...NOTEBOOK, Children: [LABEL] }],
  ["root.0 ", null],
])("an issue at %s makes a placeholder", ([path, child]) => {
  const log = vi.fn();
  const root = parseNode({ ...PLACE, Type: "TPanel", Children: [child] }, log);
  expect([root.Type, root.Children[0]?.Type]).toEqual(["TPanel", "TPlaceholder"]);
  expect(log.mock.calls).toEqual([[expect.stringContaining(path)]]);
});

test.for<[object, Partial<CSSStyleDeclaration>, string[]]>([
  [{ Align: "alClient" }, { left: "0px", top: "0px", width: "100%", height: "100%" }, []],
  [{ Color: 0x0080ff, "Font.Height": -11 }, { backgroundColor: "rgb(255, 128, 0)", fontSize: "11px" }, []],
  [{ "Font.Name": "SYSTEM", "Font.Style": ["fsBold", "fsItalic"] }, { fontWeight: "600", fontStyle: "italic" }, []],
  [{ "Font.Name": "constructor" }, { fontFamily: "" }, ["Unsupported Font.Name: 'constructor' (It)"]],
  [{ Cursor: "crDrag" }, { cursor: "" }, ["Cursor 'crDrag' not impelemented (It)"]],
  [{ Type: "TLine", PointCount: 2, Points: [1, 2, 3] }, {}, ["TLine requires at least 2 points (It)"]],
  [{ Type: "TImage", "Picture.Data": "not bytes: \u0100 at all" }, { width: "30px" }, []],
])("an element with %j", ([members, style, expectedIssues]) => {
  const { box, issues } = draw({ ...LABEL, ...members });
  expect(box?.style).toMatchObject(style);
  expect(issues).toEqual(expectedIssues);
});

const NUMBER_EDIT = { ...PLACE, Type: "TVSEdit", NumericType: "ntUnsigned", ParamMaskStr: "FFFF", Scale: 1 };
/** A setting, which the unit keeps as written. */
const SETTING_EDIT = { ...NUMBER_EDIT, MemoryType: "mtEEprom" };
const TEXT_EDIT = { ...PLACE, Type: "TVSText", TextType: "mtMemText" };

/**
 * Edits of RAM parameters 5 on, one a parameter, on a unit whose reads the test answers, and whose writes `store`
 * answers; a text field's reads are answered as text. A read goes when it is answered, unless it is said to have gone
 * earlier, as one does that was under way while a write was.
 */
function drawEditsOfUnit<T = number>(
  count: number,
  store?: (value: T) => CommunicationResult<T>,
  widget: object = NUMBER_EDIT,
  issues: string[] = [],
) {
  const answers = new Map<number, ResultListener<T>>();
  const subscribe = (_memory: string, param: number, listener: ResultListener<T>) => {
    answers.set(param, listener);
    return () => {};
  };
  const set = async (_memory: string, _param: number, value: T) => store?.(value);
  const types: { answer: CommunicationResult<string>; poll?: ResultListener<string> } = {
    answer: { type: "ok", value: "QX2 V3.86:8A0" },
  };
  const unit = {
    getTypeEnquiry: async () => types.answer,
    subscribeTypeEnquiry: (listener: ResultListener<string>) => {
      types.poll = listener;
      return () => {};
    },
    busConnection: { busConnection: { type: "net", socketAddr: "192.0.2.1:1024" } },
    unit: { group: 0, station: 1 },
    subscribeParameter: subscribe,
    subscribeString: subscribe,
    setParameter: set,
    setParameterString: set,
  } as unknown as VumoUnitConnection;
  const widgets = range(count).map((index) => ({ ParameterNr: 5 + index, ...widget, Children: [] }));
  const log = vi.fn();
  const fonts = { "Font.Color": 0, "Font.Height": -11, "Font.Name": "Arial", "Font.Style": [] };
  const form = { ...PLACE, ...fonts, Type: "TVUMOForm", ClientWidth: 100, ClientHeight: 100 };
  const root = parseNode({ ...form, Children: widgets }, log);
  render(
    <VumoUnitConnectionContext.Provider value={unit}>
      <DffForm root={root} log={log} />
    </VumoUnitConnectionContext.Provider>,
  );
  expect(log.mock.calls.flat()).toEqual(issues);
  return screen.getAllByRole<HTMLInputElement>("textbox").map((field, index) => ({
    field,
    read: (result: CommunicationResult<T>, startedAt = performance.now()) =>
      act(() => answers.get(widgets[index]?.ParameterNr ?? 0)?.(result, { startedAt })),
    log,
    types,
  }));
}

function drawEditOfUnit<T = number>(
  store?: (value: T) => CommunicationResult<T>,
  widget: object = NUMBER_EDIT,
  issues: string[] = [],
) {
  const [edit] = drawEditsOfUnit(1, store, widget, issues);
  if (!edit) throw new Error("The form drew no edit");
  return edit;
}

test.each([
  ["number", NUMBER_EDIT],
  ["text", TEXT_EDIT],
])("a %s field whose value is unknown shows so, and Enter writes nothing until the user types", async (_, widget) => {
  const unknown = "The unit's value is not known, so nothing can be written";
  const store = vi.fn((value: unknown) => ({ type: "ok", value }) as CommunicationResult<unknown>);
  const { field, read } = drawEditOfUnit(store, widget);
  fireEvent.focus(field);
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(screen.getByText(unknown)).toBeTruthy();
  fireEvent.blur(field);

  read({ type: "error", error: "silent" });
  expect(field.value).toBe("?");
  fireEvent.focus(field);
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(screen.getByText(unknown)).toBeTruthy();
  expect(store).not.toHaveBeenCalled();

  // A text is written whole, so what the user typed may go; a number's other bits must be known.
  fireEvent.change(field, { target: { value: "7" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(store.mock.calls).toEqual(widget === TEXT_EDIT ? [["7"]] : []);
});

test.for<[string, string | undefined]>([
  ["a".repeat(31), undefined],
  ["Åäö €‰ ß", undefined],
  ["a".repeat(32), "The unit holds at most 31 characters of this text"],
  ["Ω 2", "The unit cannot hold “Ω”"],
  ["alarm 🔥", "The unit cannot hold “🔥”"],
])("a text field writes %j only if the unit can hold it as typed", async ([typed, complaint]) => {
  const store = vi.fn((value: unknown) => ({ type: "ok", value }) as CommunicationResult<unknown>);
  const { field, read } = drawEditOfUnit(store, TEXT_EDIT);
  read({ type: "ok", value: "Hall" });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: typed } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(store.mock.calls).toEqual(complaint ? [] : [[typed]]);
  if (complaint) {
    expect([screen.getByText(complaint), field.value]).toEqual([expect.anything(), typed]);
  }
});

test("a refused Enter on a number whose value is unknown shows so, and the complaint goes once a read gives it", () => {
  const unknown = "The unit's value is not known, so nothing can be written";
  const { field, read } = drawEditOfUnit();
  read({ type: "error", error: "silent" });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "12" } });
  expect(field.value).toBe("12");
  fireEvent.keyDown(field, { key: "Enter" });
  expect(screen.getByText(unknown)).toBeTruthy();
  // What was typed would read as a value of the unit; the field shows what is known, ready to be typed over.
  expect([field.value, field.selectionStart, field.selectionEnd]).toEqual(["?", 0, 1]);

  read({ type: "ok", value: 7 });
  expect(screen.queryByText(unknown)).toBeNull();
  expect(field.value).toBe("7");
  expect(field.getAttribute("aria-invalid")).toBe("false");

  // Focused but not typed in, the field follows the unit.
  fireEvent.blur(field);
  read({ type: "error", error: "silent" });
  fireEvent.focus(field);
  expect(field.value).toBe("?");
  read({ type: "ok", value: 8 });
  expect(field.value).toBe("8");
});

test.each([
  ["a scaled number", { ...NUMBER_EDIT, Scale: 0.1, Decimals: 0 }, 123],
  ["a text", TEXT_EDIT, "Fläkt\u00ff"],
])("Enter on %s that the user has not typed in writes nothing", async (_, widget, held) => {
  const store = vi.fn((value: unknown) => ({ type: "ok", value }) as CommunicationResult<unknown>);
  const { field, read } = drawEditOfUnit<unknown>(store, widget);
  read({ type: "ok", value: held });
  fireEvent.focus(field);
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(store).not.toHaveBeenCalled();
  expect(screen.queryByRole("tooltip")).toBeNull();
});

test("a field shows what the unit was read to hold until its write's answer comes, and then that answer", async () => {
  let answer: (result: CommunicationResult<number>) => void = () => {};
  const store = () => new Promise((resolve) => (answer = resolve)) as unknown as CommunicationResult<number>;
  const { field, read } = drawEditOfUnit(store);
  read({ type: "ok", value: 5 });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(field.value).toBe("5");

  await act(async () => answer({ type: "ok", value: 7 }));
  expect(field.value).toBe("7");
  expect(screen.getByRole("alert").textContent).toMatch(/^Not written/);
});

const NOT_CONFIRMED = "Not known whether written";
test.each<[string, () => CommunicationResult<number>, string, string]>([
  [
    "cannot be read leaves the value unknown until the next read",
    () => {
      throw new Error("a reply of another shape");
    },
    "?",
    `${NOT_CONFIRMED}: Invalid VUMO reply`,
  ],
  [
    "was lost in the server leaves the value unknown until the next read",
    () => ({ type: "error", error: "vumoServerError" }),
    "?",
    `${NOT_CONFIRMED}: Internal VUMO server error`,
  ],
  [
    "did not come from the module leaves the value unknown, as it may have stored it",
    () => ({ type: "error", error: "silent" }),
    "?",
    `${NOT_CONFIRMED}: Silent`,
  ],
  [
    "was never sent leaves the value last read",
    () => ({ type: "error", error: "disconnected" }),
    "5",
    "Not written: Disconnected from bus",
  ],
  [
    "says that the bus shorted leaves the value unknown, as the module may have stored it first",
    () => ({ type: "error", error: "busShorted" }),
    "?",
    `${NOT_CONFIRMED}: Bus shorted`,
  ],
])("a write whose answer %s, and says so, once", async (_, store, shown, said) => {
  const { field, read, log } = drawEditOfUnit(store, SETTING_EDIT);
  read({ type: "ok", value: 5 });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(field.value).toBe(shown);
  expect(screen.getByRole("alert").textContent).toBe(said);
  expect(field.title).toBe(said);
  expect(log).toHaveBeenCalledOnce();
  expect(log).toHaveBeenCalledWith(
    expect.stringMatching(new RegExp(`^Failed to write EEPROM parameter 5 of 00:01: ${said.replace(/^.*: /, "")}`)),
  );

  // A read that was under way as the write was answered may give what the server read before the write.
  read({ type: "ok", value: 6 }, 0);
  expect(field.value).toBe("6");
  expect(screen.getByRole("alert").textContent).toBe(said);
  // One that went after the answer gives what the unit holds since: another value, so the write was not taken.
  read({ type: "ok", value: 6 });
  expect(screen.getByRole("alert").textContent).toBe(said.replace(NOT_CONFIRMED, "Not written"));
  expect(field.title).toBe(said.replace(NOT_CONFIRMED, "Not written"));
});

test.each([
  ["a RAM word, as a command bit that clears once the unit has acted on it", NUMBER_EDIT],
  ["the station word, at which the unit moves", { ...SETTING_EDIT, ParameterNr: 1 }],
  ["the group word, which also restarts the unit", { ...SETTING_EDIT, ParameterNr: 0 }],
])("a write without an answer to %s stays not known whatever a later read gives", async (_, widget) => {
  const { field, read } = drawEditOfUnit(() => ({ type: "error", error: "busShorted" }), widget);
  read({ type: "ok", value: 5 });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  read({ type: "ok", value: 5 });
  expect(field.value).toBe("5");
  expect(screen.getByRole("alert").textContent).toBe(`${NOT_CONFIRMED}: Bus shorted`);
});

test("a text written beyond the last parameter, which the client never sends, is not written", async () => {
  const beyond = { ...TEXT_EDIT, ParameterNr: 16370 };
  const issue = "ParameterNr 16370 and the 15 after it are not all parameters (0 to 16383)";
  const { field } = drawEditOfUnit<string>(() => ({ type: "error", error: "invalidValue" }), beyond, [issue]);
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "Roof" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(screen.getByRole("alert").textContent).toBe("Not written: Invalid value");
});

test("a write whose answer was lost is no longer said to have failed once a read gives what it sent", async () => {
  const { field, read } = drawEditOfUnit(() => ({ type: "error", error: "networkError" }));
  read({ type: "ok", value: 5 });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(screen.getByRole("alert").textContent).toBe(`${NOT_CONFIRMED}: Network error`);

  read({ type: "ok", value: 5 }, 0);
  expect(screen.getByRole("alert").textContent).toBe(`${NOT_CONFIRMED}: Network error`);
  read({ type: "ok", value: 9 });
  expect(screen.getByRole("alert").textContent).toBe("");
  expect(field.title).toBe("");
});

test("a control takes back from the bar only its own word that a write failed", async () => {
  const [first, second] = drawEditsOfUnit(2, () => ({ type: "error", error: "networkError" }));
  if (!first || !second) throw new Error("The form drew fewer edits");
  for (const [{ field, read }, typed] of [
    [first, "9"],
    [second, "8"],
  ] as const) {
    read({ type: "ok", value: 5 });
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: typed } });
    await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  }
  const bar = screen.getByRole("alert");
  expect(bar.textContent).toMatch(NOT_CONFIRMED);

  // The first write was taken after all; the second is still not known to have been, in the same words.
  first.read({ type: "ok", value: 9 });
  expect(first.field.title).toBe("");
  expect(second.field.title).toMatch(NOT_CONFIRMED);
  expect(bar.textContent).toMatch(NOT_CONFIRMED);
  second.read({ type: "ok", value: 8 });
  expect(bar.textContent).toBe("");
});

const QX2 = { type: "ok", value: "QX2 V3.86:8A0" } as const;
const OTHER_TYPE = "the module at 00:01 is of type N45, not the QX2 that the form was opened for";

/**
 * A unit whose RAM the test sets as another writer would, behind the form's polls; each poll is read once. With `step`,
 * the words from 24 on are a count of two words that goes up after every request, as a busy pulse counter. A write
 * for which `refuse` gives an answer leaves the word as it is and is answered so.
 */
function drawFormOfRam(
  ram: number[],
  widgets: object[],
  step = 0,
  refuse: (param: number) => CommunicationResult<number> | undefined = () => undefined,
) {
  const answered = <T,>(value: T): CommunicationResult<T> => {
    const count = (ram[24] ?? 0) * 0x10000 + (ram[25] ?? 0) + step;
    [ram[24], ram[25]] = [Math.floor(count / 0x10000) & 0xffff, count & 0xffff];
    return { type: "ok", value };
  };
  const unit = {
    busConnection: { busConnection: { type: "net", socketAddr: "192.0.2.1:1024" } },
    unit: { group: 0, station: 1 },
    getTypeEnquiry: async () => QX2,
    subscribeTypeEnquiry: (listener: ResultListener<string>) => {
      listener(QX2);
      return () => {};
    },
    getParameter: async (_memory: string, param: number) => answered(ram[param] ?? 0),
    getParameterRange: async (_memory: string, param: number, length: number) =>
      answered(ram.slice(param, param + length)),
    setParameter: async (_memory: string, param: number, value: number) => {
      const refused = refuse(param);
      if (refused) {
        return refused;
      }
      ram[param] = value;
      return answered(value);
    },
    subscribeParameter: (memory: string, param: number, listener: ResultListener<number>) => {
      unit.getParameter(memory, param).then((result) => listener(result));
      return () => {};
    },
    subscribeParameterRange: (memory: string, param: number, length: number, listener: ResultListener<number[]>) => {
      unit.getParameterRange(memory, param, length).then((result) => listener(result));
      return () => {};
    },
  };
  const fonts = { "Font.Color": 0, "Font.Height": -11, "Font.Name": "Arial", "Font.Style": [] };
  const form = { ...PLACE, ...fonts, Type: "TVUMOForm", ClientWidth: 100, ClientHeight: 100 };
  const children = widgets.map((widget) => ({ ...PLACE, Children: [], ...widget }));
  render(
    <VumoUnitConnectionContext.Provider value={unit as unknown as VumoUnitConnection}>
      <DffForm root={parseNode({ ...form, Children: children }, vi.fn())} log={vi.fn()} />
    </VumoUnitConnectionContext.Provider>,
  );
}

test("a control that writes some bits of a word writes the others as the unit holds them, not as last polled", async () => {
  const ram = range(32).map(() => 0);
  ram[5] = 0x0245;
  const modes = { "Items.Strings": ["Zero", "One", "Two"], "Values.Strings": ["0", "1", "2"] };
  await act(async () =>
    drawFormOfRam(ram, [
      { ...NUMBER_EDIT, ParameterNr: 5, ParamMaskStr: "000F" },
      { Type: "TVSRadioGroup", Name: "Mode", ParameterNr: 5, ParamMaskStr: "0300", ...modes },
    ]),
  );
  const field = screen.getByRole<HTMLInputElement>("textbox");
  expect(field.value).toBe("5");

  // Another window chooses mode 1, and then this one writes its field before its poll has seen that.
  ram[5] = 0x0145;
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(ram[5]).toBe(0x0149);
  expect(field.value).toBe("9");

  ram[5] = 0x0143;
  await act(async () => fireEvent.click(screen.getByRole("radio", { name: "Zero" })));
  expect(ram[5]).toBe(0x0043);
  expect(screen.getByRole<HTMLInputElement>("radio", { name: "Zero" }).checked).toBe(true);
});

test("a count of two words whose low word wraps between requests is shown as the unit held it", async () => {
  const ram = range(32).map(() => 0);
  [ram[24], ram[25]] = [0x0001, 0xffff];
  const counter = { ...NUMBER_EDIT, Type: "TVSEdit32", ParameterNr: 24, ParamMaskStr: "FFFFFFFF" };
  await act(async () => drawFormOfRam(ram, [counter], 1));
  expect(screen.getByRole<HTMLInputElement>("textbox").value).toBe(String(0x1ffff));
});

test.each<[string, CommunicationResult<string>, string]>([
  ["a module of another type", { type: "ok", value: "N45 V1.20" }, `Not written: ${OTHER_TYPE}`],
  [
    "a module that does not say its type",
    { type: "error", error: "silent" },
    "Not written: the unit's type could not be read: Silent",
  ],
])("a form writes nothing to %s at its unit's address, and says so", async (_, answer, said) => {
  const store = vi.fn((value: number) => ({ type: "ok", value }) as CommunicationResult<number>);
  const { field, read, types } = drawEditOfUnit(store, SETTING_EDIT);
  // The form learns its unit's type as it opens; another takes the address after that, between two polls.
  act(() => types.poll?.(QX2));
  read({ type: "ok", value: 5 });
  types.answer = answer;
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(store).not.toHaveBeenCalled();
  expect(field.title).toBe(said);
  expect(screen.getByRole("alert").textContent).toBe(said);
  // What was read before is not known to be the form's unit's; where another type answered, it is not.
  expect(field.value).toBe(answer.type === "ok" ? "?" : "5");

  // Once the form's own type answers there again, and its word has been read, the write goes.
  types.answer = QX2;
  act(() => types.poll?.(QX2));
  read({ type: "ok", value: 5 });
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "9" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect(store.mock.calls).toEqual([[9]]);
  expect(field.value).toBe("9");
  expect(screen.getByRole("alert").textContent).toBe("");
});

test("a form shows no value read while its type poll finds another type at its unit's address", () => {
  const { field, read, types } = drawEditOfUnit(undefined, SETTING_EDIT);
  act(() => types.poll?.(QX2));
  read({ type: "ok", value: 5 });
  expect(field.value).toBe("5");

  act(() => types.poll?.({ type: "ok", value: "N45 V1.20" }));
  read({ type: "ok", value: 0 });
  expect([field.value, field.title]).toEqual(["?", `Not read: ${OTHER_TYPE}`]);
  expect(screen.getByRole("alert").textContent).toBe(`Not read: ${OTHER_TYPE}`);
  // A silent enquiry says nothing of the type; the reads that fail say that the unit is silent.
  act(() => types.poll?.({ type: "error", error: "silent" }));
  expect(field.value).toBe("?");

  act(() => types.poll?.(QX2));
  read({ type: "ok", value: 5 });
  expect([field.value, field.title]).toEqual(["5", ""]);
  expect(screen.getByRole("alert").textContent).toBe("");
});

test.each<[string, (ram: number[]) => CommunicationResult<number>, string]>([
  ["keeps its low word", (ram) => ({ type: "ok", value: ram[25] ?? 0 }), "the unit kept another value"],
  ["is not sent its low word", () => ({ type: "error", error: "disconnected" }), "Disconnected from bus"],
])("a value of two words whose unit takes the high word but %s was written in part", async (_, low, reason) => {
  const ram = range(32).map(() => 0);
  [ram[24], ram[25]] = [0x0001, 0x1170];
  const counter = { ...SETTING_EDIT, Type: "TVSEdit32", ParameterNr: 24, ParamMaskStr: "FFFFFFFF" };
  await act(async () => drawFormOfRam(ram, [counter], 0, (param) => (param === 25 ? low(ram) : undefined)));
  const field = screen.getByRole<HTMLInputElement>("textbox");
  fireEvent.focus(field);
  fireEvent.change(field, { target: { value: "131075" } });
  await act(async () => fireEvent.keyDown(field, { key: "Enter" }));
  expect([ram[24], ram[25]]).toEqual([0x0002, 0x1170]);
  expect(screen.getByRole("alert").textContent).toBe(`Written in part: ${reason}`);
});

test("a line's points have the vertical coordinate first", () => {
  const { box } = draw({ ...PLACE, Type: "TLine", PointCount: 2, Points: [10, 20, 30, 40, 50] });
  expect(box?.querySelector("polyline")?.getAttribute("points")).toBe("20.5,10.5 40.5,30.5");
});

test("a page's drawing issues are logged once, however often it is shown", () => {
  const shape = { ...PLACE, Name: undefined, Type: "TShape", "Brush.Style": "bsClear" };
  const unknown = { ...PLACE, Type: "TUnknown", Cursor: "crDrag" };
  const pages = [
    { Type: "TTabPage", Caption: "One", Children: [] },
    { Type: "TTabPage", Caption: "Two", Children: [shape, { ...shape }, unknown] },
  ];
  const log = vi.fn();
  render(<DffForm root={parseNode({ ...NOTEBOOK, Children: pages }, log)} log={log} />);
  const [one, two] = screen.getAllByRole("tab");
  for (const tab of [two, one, two, one, two]) {
    fireEvent.click(tab as HTMLElement);
  }
  const drawingIssues = log.mock.calls.flat().filter((message) => !message.startsWith("root."));
  expect(drawingIssues).toEqual([
    "Brush style 'bsClear' not impelemented ()",
    "Brush style 'bsClear' not impelemented ()",
    "Cursor 'crDrag' not impelemented (It)",
  ]);
});

test("the issue log keeps the last 200", () => {
  const { result } = renderHook(useIssueLog);
  for (let number = 1; number <= 250; number++) {
    act(() => result.current[1](`Problem ${number}`));
  }
  const [issues] = result.current;
  expect([issues.length, issues[0]?.message]).toEqual([200, "Problem 51"]);
});
