import { beforeAll, expect, test } from "vitest";
import { range } from "@/common/utils";
import i18n from "@/i18n";
import { type DamperModule, ensureFireCell, type IoModule, type Project } from "@/smoke-project/model";
import { damper, io, project } from "@/smoke-project/testing/projects";
import {
  changeProject,
  type ProjectChange,
  selectActiveError,
  selectChangeEvent,
  selectHasUnsavedChanges,
  selectProject,
  useSmokeConfigStore,
} from ".";

const store = useSmokeConfigStore.getState;
const current = () => selectProject(store());
const isUnsaved = () => selectHasUnsavedChanges(store());
const save = () => store().onSaved("plant.qxp", current());
const rename = (name: string) => changeProject({ type: "changeProjectName", name });
const switchLanguage = () => changeProject({ type: "changeLanguage", language: "English" });

function undoAll(): number {
  let steps = 0;
  for (; store().appliedChangeIndex !== undefined; steps++) {
    store().undo();
  }
  return steps;
}

const twin = damper("00:02", { associatedFirecells: [2, 3] }, "QX2-0_004");
const relays = io("00:59", "T03", { 0: ["Fire Alarm Output", "Fan", [2]], 5: ["Fire Alarm Input", "Panel", [3]] });
const plant = project([twin, relays]);
const ofTwin = { moduleId: twin.id };
const ofDamper2 = { ...ofTwin, damperId: twin.dampers[1]?.id ?? "" };
const ofRelay2 = { moduleId: relays.id, connectionId: relays.connections[1]?.id ?? "" };

const twinOf = (edited: Project) => edited.modules[0] as DamperModule;
const relaysOf = (edited: Project) => edited.modules[1] as IoModule;
const relay2Of = (edited: Project) => relaysOf(edited).connections[1];
const settingsOf = (edited: Project) => edited.settings;
const do4 = { ...plant.settings.do4, fire: true };

beforeAll(() => i18n.changeLanguage("en"));

test.each<[ProjectChange, (edited: Project) => unknown, object]>([
  [
    { type: "addModules", deviceType: "QX2-1_004", amount: 2 },
    (edited) => edited.modules.slice(2),
    [1, 3].map((station) => ({ address: { group: 0, station }, associatedFirecells: [2, 3] })),
  ],
  [{ type: "removeModule", ...ofTwin }, (edited) => edited, { modules: [relays], fireCells: [] }],
  [
    { type: "changeAddress", ...ofTwin, address: { group: 61, station: 7 } },
    twinOf,
    { address: { group: 61, station: 7 }, dampers: [{ name: "61:07 Damper 1" }, { name: "61:07 Damper 2" }] },
  ],
  [{ type: "changeDeviceType", ...ofTwin, newDevice: "QX2-1_004" }, twinOf, { dampers: [twin.dampers[0]] }],
  [
    { type: "changeDeviceType", moduleId: relays.id, newDevice: "N45" },
    (edited) => relaysOf(edited).connections.filter(({ name }) => name),
    [
      { type: "output", position: 5, name: "Fan", action: "Fire Alarm Output", associatedFirecellIds: [2] },
      { type: "input", position: 2, name: "Panel", action: "Fire Alarm Input" },
    ],
  ],
  [{ type: "changeDamperEnabled", ...ofDamper2, enabled: false }, twinOf, { dampers: [{}, { name: "" }] }],
  [{ type: "changeDamperName", ...ofDamper2, name: "" }, twinOf, { dampers: [{ enabled: true }, { enabled: false }] }],
  [{ type: "changeAlarmPointEnabled", ...ofTwin, enabled: true }, twinOf, { alarm: { name: "00:02 Alarm point" } }],
  [{ type: "changeAlarmPointName", ...ofTwin, name: "Hall" }, twinOf, { alarm: { name: "Hall", enabled: true } }],
  [{ type: "changeModuleFireCells", ...ofTwin, fireCells: [5] }, (edited) => edited.fireCells, ensureFireCell([], 5)],
  [{ type: "changeDescription", ...ofTwin, description: "Roof" }, twinOf, { description: "Roof" }],
  [{ type: "changeConnectionName", ...ofRelay2, name: "Horn" }, relay2Of, { name: "Horn", action: "" }],
  [{ type: "changeConnectionAction", ...ofRelay2, action: "Fire Alarm Output" }, relay2Of, { name: "00:59 Relay 2" }],
  [{ type: "changeConnectionFireCells", ...ofRelay2, fireCells: [2] }, relay2Of, { associatedFirecellIds: [2] }],
  [{ type: "changeProjectName", name: "Mill" }, settingsOf, { projectName: "Mill" }],
  [{ type: "changeWatchdogTimeout", watchdogTimeout: 5 }, settingsOf, { watchdogTimeout: 5 }],
  [{ type: "changePin", pin: "12" }, settingsOf, { pin: "12" }],
  [{ type: "changeLanguage", language: "English" }, settingsOf, { language: "English" }],
  [{ type: "changeDo4", do4 }, settingsOf, { do4 }],
  [
    { type: "changeFunctionTestSettings", fireCellIds: [2], functionTestSettings: { option: "modbus_input" } },
    (edited) => edited.fireCells.map(({ functionTestSettings }) => functionTestSettings.option),
    ["weekly_schedule", "modbus_input", "weekly_schedule"],
  ],
])("$type is done, undone and redone", (change, part, expected) => {
  store().newProject(plant, "plant.qxp");
  changeProject(change);
  const edited = current();
  const event = selectChangeEvent(store());
  expect(part(edited)).toMatchObject(expected);
  expect(isUnsaved()).toBe(true);

  store().undo();
  expect([current(), isUnsaved(), selectChangeEvent(store())]).toEqual([plant, false, { type: "undo", event }]);
  store().redo();
  expect([current(), selectChangeEvent(store())]).toEqual([edited, event]);
});

test("a refused request changes nothing", () => {
  store().newProject(plant);
  const before = store();
  expect(() => changeProject({ type: "changeDeviceType", ...ofTwin, newDevice: "LG1" })).toThrow("Cannot switch");
  expect(() => changeProject({ type: "removeModule", moduleId: "gone" })).toThrow("could not find module");
  expect(store()).toBe(before);
});

test("every fire cell that a module is given exists, also below one that does already", () => {
  store().newProject({ ...plant, fireCells: plant.fireCells.slice(1) });
  changeProject({ type: "changeModuleFireCells", ...ofTwin, fireCells: [1, 3] });
  expect(current().fireCells.map(({ id }) => id)).toEqual([2, 3, 1]);
});

test("typing in one field is one step, and leaves the other modules as the same objects", () => {
  store().newProject(plant);
  for (const damperId of twin.dampers.map(({ id }) => id)) {
    for (const name of ["K", "Kö", "Kök"]) {
      changeProject({ type: "changeDamperName", ...ofTwin, damperId, name });
    }
  }
  expect(relaysOf(current())).toBe(relays);
  expect(undoAll()).toBe(2);
});

test.each<[string, () => void]>([
  ["typed on", () => rename("Mills")],
  [
    "undid and made another change",
    () => {
      store().undo();
      switchLanguage();
    },
  ],
  ["edited while the file was written", () => store().onSaved("plant.qxp", plant)],
])("a saved project is unsaved once the user has %s", (_, goOn) => {
  store().newProject(plant);
  rename("Mill");
  save();
  expect(isUnsaved()).toBe(false);
  goOn();
  expect(isUnsaved()).toBe(true);
});

test.each([
  [50, false],
  [51, true],
])("the history keeps 50 steps: after %i more, undoing all leaves unsaved changes: %s", (further, unsaved) => {
  store().newEmptyProject("1234");
  rename("First");
  save();
  range(further).forEach(switchLanguage);
  expect(undoAll()).toBe(50);
  expect([current().settings.projectName, isUnsaved()]).toEqual(["First", unsaved]);
});

test("validation mode leads from error to error, and ends with the last", () => {
  store().newProject(project([twin], { projectName: "", pin: "" }));
  store().setValidationMode(true);
  rename("Mill");
  expect(selectActiveError(store())).toMatchObject({ field: "PIN" });
  changeProject({ type: "changePin", pin: "1234" });
  store().undo();
  expect(selectActiveError(store())).toBeUndefined();
});
