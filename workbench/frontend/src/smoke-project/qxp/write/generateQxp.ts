import {
  DEFAULT_FUNCTION_TEST_OPTIONS,
  type Do4,
  defaultFireCellName,
  type FireCell,
  type FunctionTestSettings,
  getDamperModules,
  getIoModules,
  getUniqueFireCells,
  mapDaysToNumberSum,
  type Project,
  parseTimeOfDay,
} from "../../model";
import { DECIMAL_HOUR, DECIMAL_MINUTE, DO4_ATTRIBUTES } from "../format";
import { type Attributes, type Component, component, serializeDocument } from "../xml";
import { smokeControlFunctions, vr2Functions } from "./functions";
import { damperModuleComponent, ioModuleComponent } from "./modules";

/** Written when the window has no network connection; the editor needs some address. */
const FALLBACK_HOST = "192.168.0.234";
const CENTRAL_STATION = 60;
const NOON = { hour: 12, minute: 0 };

function functionTestAttributes(settings: FunctionTestSettings): Attributes {
  if (settings.option === "modbus_input") {
    return { "DamperFunctionTest.Input": "Yes" };
  }
  const { hour, minute } = parseTimeOfDay(settings.selectedTime) ?? NOON;
  return {
    // 24 rounded hours come to a little more than a day, which would not read back.
    "DamperFunctionTest.Time": Math.min(hour * DECIMAL_HOUR + minute * DECIMAL_MINUTE, 1),
    // 0 would mean the modules' own timer, which a project cannot express.
    "DamperFunctionTest.Weekdays": mapDaysToNumberSum(
      settings.selectedDays.length > 0 ? settings.selectedDays : DEFAULT_FUNCTION_TEST_OPTIONS.selectedDays,
    ),
  };
}

/** The editor takes a cell's number from the end of its name, so the cell's own name is not written. */
function fireCellComponent({ id, functionTestSettings }: FireCell, project: Project): Component {
  const members = getDamperModules(project.modules).filter((module) => module.associatedFirecells.includes(id));
  return component(
    { Type: "FireCell", ID: id, Name: defaultFireCellName(id), ...functionTestAttributes(functionTestSettings) },
    members.map(damperModuleComponent),
  );
}

function do4Attributes(do4: Do4): Attributes {
  const states = Object.keys(DO4_ATTRIBUTES) as (keyof Do4)[];
  return Object.fromEntries(states.filter((state) => do4[state]).map((state) => [DO4_ATTRIBUTES[state], "True"]));
}

function centralUnitComponent(project: Project, host: string): Component {
  const { pin, language, do4, watchdogTimeout } = project.settings;
  const attributes = {
    Type: "QX_VR2",
    Description: "VU:KORVEN Central Unit",
    Help: "This is the Smoke System Controller",
    Hint: "VU:KORVEN Central Unit",
    PinCode: pin,
    Language: language,
    Name: "VU:KORVEN",
    ProductName: "8VR2:002",
    StationAddress: CENTRAL_STATION,
    IP: host,
    ...do4Attributes(do4),
    // The editor compiles this watchdog, not the control system's.
    Watchdog: watchdogTimeout,
  };
  return component(attributes, [
    ...vr2Functions,
    ...getUniqueFireCells(project).map((cell) => fireCellComponent(cell, project)),
    ...getIoModules(project.modules).map(ioModuleComponent),
  ]);
}

/** The project as a `.qxp` document. `socketAddr` is the window's network connection, with or without its port. */
export function generateQxpfromProject(project: Project, socketAddr?: string): string {
  const { projectName, watchdogTimeout, interval } = project.settings;
  const functions = component(
    {
      Type: "Functions",
      Description: "Defines names and relations for input and output functionality",
      Name: "Smoke Control I/O Functions",
    },
    smokeControlFunctions,
  );
  const centralUnit = centralUnitComponent(project, socketAddr?.split(":")[0] || FALLBACK_HOST);
  return serializeDocument(
    component({ Type: "SmokeControlProject", Name: "VUMO Control Project" }, [
      component({ Type: "TypeDataStorage", ClassHighestNumbers: "TDamperModule=1\nTSmokeDetector=1\nTDamper=1\n" }),
      component({ Name: projectName, Type: "SmokeControl", Watchdog: watchdogTimeout, Interval: interval }, [
        functions,
        centralUnit,
      ]),
    ]),
  );
}
