// @vitest-environment jsdom
import { expect, test } from "vitest";
import { range } from "@/common/utils";
import { compileSmokeConfig } from "../image";
import { DEFAULT_FUNCTION_TEST_OPTIONS, getValidationError, type Project } from "../model";
import { damper, io, project, sampleProject, seededRandom, t, withoutIds } from "../testing/projects";
import { generateQxpfromProject, parseQxpStringToProject } from ".";

function open(text: string) {
  const notes: string[] = [];
  return { project: parseQxpStringToProject(text, t, (note) => notes.push(note)), notes };
}

const node = (type: string, attributes = "", ...children: string[]) =>
  `<Component Type="${type}" ${attributes}>${children.join("")}</Component>`;

function file(children: string[], centralUnit = "", smokeControl = ""): string {
  return `<VUMO><File Version="0"/>${node("SmokeControlProject", "", node("SmokeControl", smokeControl, node("QX_VR2", centralUnit, ...children)))}</VUMO>`;
}

const cell = (attributes: string, ...children: string[]) =>
  node("FireCell", `DamperFunctionTest.Input="Yes" ${attributes}`, ...children);
const mox = (attributes: string, ...children: string[]) =>
  node("DamperModule", `ProductName="8QX2-1:004" ${attributes}`, ...children);

/** An LG1 with these attributes on the two bits of its first terminal, which refer to `target`. */
function lg1(output: string, input: string, target = "c"): string {
  const bits = (type: string, first: string) => [
    node(type, first, node("Reference", `TargetID="${target}"`)),
    ...range(3).map(() => node(type)),
  ];
  return node(
    "IOModule",
    'ProductName="8LG1" Name="Pelva" Description="VUMO 4 DI/DO" StationAddress="9"',
    ...bits("VUMO_OutputBit", output),
    ...bits("VUMO_InputBit", input),
  );
}

const sampleText = generateQxpfromProject(sampleProject(), "10.1.2.3:1025");

test("a saved project opens unchanged and compiles to the same image", () => {
  const { project: opened, notes } = open(`\ufeff${sampleText}`);
  expect(withoutIds(opened)).toEqual(withoutIds(sampleProject()));
  expect(compileSmokeConfig(opened)).toEqual(compileSmokeConfig(sampleProject()));
  expect(notes).toEqual([]);
});

test.each([
  '<VUMO>\n  <File Version="0"/>\n  <Component Type="SmokeControlProject" Name="VUMO Control Project">\n    <Component Type="TypeDataStorage" ClassHighestNumbers="TDamperModule=1&#10;',
  '<Component Name="Plant" Type="SmokeControl" Watchdog="45" Interval="7">',
  'StationAddress="60" IP="10.1.2.3" Fire="True" Night="True" Watchdog="45">',
  '<Component Type="BitAndLogic" Name="AND" IoTypeName="Bit" IconIndex="74"/>',
  '<Component Type="WordAndLogic" Name="AND WORD"',
  'ID="1" Name="Fire Cell 1" DamperFunctionTest.Time="0.5000000000000004" DamperFunctionTest.Weekdays="85">',
  'Name="Damper 1" Enabled="No" UnitID="D1">',
  'UnitID="D2">\n              <Component Type="VUMO_InputBit" Action="Damper Close Input" BitNumber="11" Parameter="32"/>',
  '<Component Name="I/O 57-64" Type="Folder">',
  'Name="Lamp" NameIsPlaceholder="No" Description="Digital I/O 64" Action="Damper Error Output" Type="VUMO_OutputBit" Parameter="8" BitNumber="16" Bidirectional="Yes">',
  'Name="Test" NameIsPlaceholder="No" Description="Digital output 3" Action="" Type="VUMO_OutputBit" Parameter="8" BitNumber="3"/>',
  'Name="RELAY2" NameIsPlaceholder="Yes" Description="Relay output 2" Action="" Type="VUMO_OutputBit" Parameter="8" BitNumber="6"/>',
  'Type="SmokeDetector" Description="Smoke Detector" Name="Rök &lt;A&amp;B&gt;" UnitID="LG1">',
  'Name="Vind &quot;2&quot;" UnitID="D2">',
  'Description="Roof&#10;north"',
  "\n    </Component>\n  </Component>\n</VUMO>",
])("the editor finds %j", (fragment) => {
  expect(sampleText).toContain(fragment);
});

test("the seventeenth I/O module reports its silence in the next parameter", () => {
  const text = generateQxpfromProject(project(range(17).map((index) => io(`00:${index + 1}`, "LG1"))));
  const bits = [...text.matchAll(/ErrorInput.*BitNumber="(\d+)" ID=.*Parameter="(\d+)"/g)].map(
    ([, bit, param]) => `${param}.${bit}`,
  );
  expect(bits.slice(-2)).toEqual(["128.16", "129.1"]);
});

test.each([
  ["00:00", "00:00"],
  ["9:05", "09:05"],
  ["24:00", "24:00"],
])("the time %s is saved and read as %s", (selectedTime, expected) => {
  const functionTestSettings = { ...DEFAULT_FUNCTION_TEST_OPTIONS, selectedTime };
  const saved: Project = { ...project([damper("00:01")]), fireCells: [{ id: 1, name: "", functionTestSettings }] };
  expect(open(generateQxpfromProject(saved)).project.fireCells).toMatchObject([
    { functionTestSettings: { selectedTime: expected } },
  ]);
});

test("a control character from a central unit does not make the file unreadable", () => {
  const saved = generateQxpfromProject(project([damper("00:01")], { projectName: "A\u0001B" }));
  expect(open(saved).project.settings.projectName).toBe("A?B");
});

test("a tab and a carriage return are written as references, and other characters as they stand", () => {
  const projectName = "a\tb\rc'\u00a0ö\u{1f600}";
  const saved = generateQxpfromProject(project([damper("00:01")], { projectName }));
  expect(saved).toContain(`<Component Name="a&#9;b&#13;c'\u00a0ö\u{1f600}" Type="SmokeControl"`);
  expect(open(saved).project.settings.projectName).toBe(projectName);
});

test.each([
  ["", "", { projectName: "Haze Edit", watchdogTimeout: 30, interval: 5, pin: "7392", language: "English" }],
  ["", 'Watchdog="20"', { watchdogTimeout: 20 }],
  ['Watchdog="0"', 'Watchdog="20"', { watchdogTimeout: 0 }],
  ['Watchdog="90"', "", { watchdogTimeout: 90 }],
])("a central unit with %j under a control system with %j gives %j", (centralUnit, smokeControl, settings) => {
  expect(open(file([], centralUnit, smokeControl)).project.settings).toMatchObject(settings);
});

test.each([
  ['FireCellID="8" ID="1" Name="C 4"', 'FireCellID="5" ID="2" Name="C 7"', [8, 5]],
  ['FireCellID="8" ID="3" Name="C 4"', 'FireCellID="0" ID="2" Name="C 7"', [3, 2]],
  ['FireCellID="8" ID="1" Name="C 4"', 'FireCellID="8" ID="1" Name="C 7"', [4, 7]],
  ['ID="{A}" Name="4 West"', 'ID="{B}" Name="C 7"', [1, 2]],
  ['ID="0" Name="C 0"', 'ID="2" Name="C 7"', [2]],
  ['ID="2" Name="C 4"', 'ID="256" Name="C 7"', [2]],
])("fire cells with %s and %s are numbered %j", (first, second, numbers) => {
  expect(open(file([cell(first), cell(second)])).project.fireCells.map(({ id }) => id)).toEqual(numbers);
});

test("a function test that a project cannot express gets the default schedule and a note", () => {
  const weekdays = [
    "",
    'DamperFunctionTest.Weekdays="Mo"',
    'DamperFunctionTest.Weekdays="85"',
    'DamperFunctionTest.Weekdays="128"',
    // Days beyond Sunday, which a project cannot hold.
    'DamperFunctionTest.Weekdays="129"',
    'DamperFunctionTest.Weekdays="-1"',
    // A time that is no time of day; an omitted one is the format's 12:00.
    'DamperFunctionTest.Weekdays="3" DamperFunctionTest.Time="noon"',
    'DamperFunctionTest.Weekdays="3" DamperFunctionTest.Time="1.5"',
  ];
  const { project: opened, notes } = open(file(weekdays.map((attributes) => node("FireCell", attributes))));
  expect(opened.fireCells).toMatchObject(weekdays.map(() => ({ functionTestSettings: DEFAULT_FUNCTION_TEST_OPTIONS })));
  expect(notes).toEqual([
    expect.stringContaining("1 used the modules' own timer"),
    expect.stringContaining("2,4,5,6,7,8 had invalid"),
  ]);
});

test("a cell that the central unit cannot number is left out, and its module can then be put in another", () => {
  // Each alarm point has a name of its own, which the central unit would otherwise give both alike.
  const detector = (name: string) => node("SmokeDetector", `Name="${name}"`);
  const text = file([
    cell('ID="0"', mox('StationAddress="1"', detector("Hall"))),
    cell('ID="2"', mox('StationAddress="2"', detector("Stair"))),
  ]);
  const { project: opened, notes } = open(text);
  const [orphan] = opened.modules;
  expect(opened.fireCells.map(({ id }) => id)).toEqual([2]);
  expect(notes).toEqual([expect.stringContaining("Fire cell(s) 0 were left out")]);
  expect(getValidationError(opened)).toMatchObject({
    message: expect.stringContaining("no_connection_module_firecell"),
    childIdToFocus: `${orphan?.id}-fire-cells`,
  });
  Object.assign(orphan ?? {}, { associatedFirecells: [2] });
  expect(getValidationError(opened)).toBeUndefined();
});

test("a weekly test on no day that no module uses does not keep the project from being saved", () => {
  const text = file([
    node("FireCell", 'ID="1" DamperFunctionTest.Weekdays="128"'),
    node("IOModule", 'ProductName="8LG1" StationAddress="9"'),
  ]);
  expect(getValidationError(open(text).project)).toBeUndefined();
});

test("a weekly schedule without days is saved with the default days, not as the modules' own timer", () => {
  const dayless = sampleProject();
  Object.assign(dayless.fireCells[0] ?? {}, {
    functionTestSettings: { ...DEFAULT_FUNCTION_TEST_OPTIONS, selectedDays: [] },
  });
  const { project: opened, notes } = open(generateQxpfromProject(dayless));
  expect(opened.fireCells[0]?.functionTestSettings).toEqual(DEFAULT_FUNCTION_TEST_OPTIONS);
  expect(notes).toEqual([]);
});

test.each([
  ["Attic{$SVE}Vind", "Attic | Note"],
  ["mox", "Note"],
  ["DM 12", "Note"],
  ["qx2-1_004", "Note"],
])("a module named %j gets the description %j", (name, description) => {
  const text = file([cell("", mox(`StationAddress="1" Name="${name}" Description="Note{$SVE}Notis"`))]);
  expect(open(text).project.modules).toMatchObject([{ description }]);
});

test("a module in several cells is read once, and is an alarm point in all if in any", () => {
  const withAlarm = (enabled: string) =>
    mox('StationAddress="5" ID="same"', node("SmokeDetector", `Enabled="${enabled}"`));
  const { project: opened, notes } = open(
    file([
      cell("", withAlarm("No"), mox('StationAddress="6" ID="same"')),
      cell("", withAlarm("Yes")),
      cell("", withAlarm("No")),
    ]),
  );
  expect(opened.modules).toMatchObject([
    { id: "same", associatedFirecells: [1, 2, 3], alarm: { enabled: true } },
    { id: expect.not.stringMatching("same"), associatedFirecells: [1] },
  ]);
  expect(notes).toEqual([expect.stringContaining("00:05 was an alarm point in one")]);
});

const FIRE_INPUT = 'Name="IN1" Action="Fire Alarm Input"';
const fireInput = { name: "IN1", action: "Fire Alarm Input", associatedFirecellIds: [4] };

test.each<[string, string, object, string[]]>([
  ["a fire input", lg1('Name="OUT1" Inverted="Yes"', FIRE_INPUT), fireInput, []],
  ["the editor's own names", lg1('Name="OUT1"', 'Name="IN1"'), { name: "", action: "" }, []],
  ["an inverted input", lg1("", `${FIRE_INPUT} Inverted="Yes"`), fireInput, ["contains I/O logic"]],
  [
    "an inverted function",
    node("GetBit", 'Name="Fire Alarm Input" Inverted="Yes"') + lg1("", FIRE_INPUT),
    fireInput,
    ["contains I/O logic"],
  ],
  ["an action each way", lg1('Action="Fire Alarm Output"', FIRE_INPUT), fireInput, ["00:09 had two different actions"]],
  ["a reference to no cell", lg1("", FIRE_INPUT, "elsewhere"), { associatedFirecellIds: [] }, ["there are 1 broken"]],
  ["a missing bit", lg1("", FIRE_INPUT).replace(node("VUMO_InputBit"), ""), fireInput, ["seems incorrect"]],
])("an I/O module with %s", (_, module, connection, expectedNotes) => {
  const { project: opened, notes } = open(file([cell('ID="c" Name="Cell 4"', module)]));
  expect(opened.modules).toMatchObject([{ type: "IO", description: "", connections: [connection, {}, {}, {}] }]);
  expect(notes).toEqual(expectedNotes.map((text) => expect.stringContaining(text)));
});

test.each([
  ["Cannot find any project", ""],
  ["Cannot find any project", sampleText.slice(0, sampleText.indexOf('<Component Type="IOModule"'))],
  ["Cannot find any central unit", node("SmokeControl")],
  ["Could not validate watchdog", file([], 'Watchdog="soon"')],
  ["Could not validate watchdog", file([], 'Watchdog="-1"')],
  ["exercise interval", file([], "", 'Interval="1.5"')],
  ["Could not validate project pin", file([], 'PinCode="12ab"')],
  ["Unknown langauge: Finnish", file([], 'Language="Finnish"')],
  ["Unknown product: 8QX3-1.", file([cell("", node("DamperModule", 'ProductName="8QX3-1"'))])],
  ["Unknown I/O product ?", file([node("IOModule")])],
  ["Product 8QX3-1 is claimed", file([node("IOModule", 'ProductName="8QX3-1"')])],
])("refused (%#): %s", (message, text) => {
  expect(() => open(text)).toThrow(message);
});

test("a damaged file gives a sound project or a refusal", () => {
  const random = seededRandom(1);
  const values = ["", "0", "-1", "1e999", "9".repeat(400), "Yes", "No", "FireCell", "IOModule", "Damper", "8N27", "<"];
  const text = file(
    [
      node(
        "FireCell",
        'ID="c" FireCellID="1" Name="C 1" DamperFunctionTest.Weekdays="3" DamperFunctionTest.Time="0.5"',
        mox('StationAddress="1" GroupAddress="0" ID="m"', node("Damper", 'Name="D" Enabled="Yes"')),
      ),
      lg1('Action="Fire Alarm Output"', FIRE_INPUT),
    ],
    'Watchdog="30" PinCode="1234" Language="Swedish"',
    'Interval="5"',
  );
  const outcomes = range(400).map(() => {
    const mutated = text.replace(/"[^"]*"/g, (value) =>
      random(12) === 0 ? `"${values[random(values.length)]}"` : value,
    );
    try {
      const { project: opened } = open(mutated);
      getValidationError(opened);
      generateQxpfromProject(opened);
      return "opened";
    } catch (error) {
      // A refusal is a plain Error; a crash or a project that fails its schema is not.
      return (error as Error).name;
    }
  });
  expect(new Set(outcomes)).toEqual(new Set(["opened", "Error"]));
});
