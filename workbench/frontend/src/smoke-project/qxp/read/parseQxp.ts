import type { TFunction } from "i18next";
import { ImportedProjectSchema, type Project, sortModulesByAddress } from "../../model";
import { parseErrorText, ReplacedSchedules } from "../../notes";
import { findComponents, parseDocument } from "../xml";
import { readDamperModules } from "./damperModules";
import { readFireCells } from "./fireCells";
import { readIoModules } from "./ioModules";
import type { Report } from "./report";
import { readSettings } from "./settings";

/**
 * The project in a `.qxp` document of the editor or the workbench. `addNote` gets a translated text for each thing
 * that could not be carried over; a file that cannot be opened throws with a translated message.
 */
export function parseQxpStringToProject(text: string, t: TFunction, addNote: (note: string) => void): Project {
  const report: Report = {
    note: (name, values) => addNote(parseErrorText(t, name, values)),
    failure: (name, values) => new Error(parseErrorText(t, name, values)),
  };
  const xml = parseDocument(text);
  const smokeControl = xml && findComponents(xml, "SmokeControl")[0];
  if (!smokeControl) {
    throw report.failure("project");
  }
  const [centralUnit] = findComponents(smokeControl, "QX_VR2");
  if (!centralUnit) {
    throw report.failure("central_unit");
  }

  const settings = readSettings(smokeControl, centralUnit, report);
  const replaced = new ReplacedSchedules();
  const fireCells = readFireCells(centralUnit, replaced);
  const modules = [
    ...readDamperModules(fireCells, report),
    ...readIoModules(smokeControl, centralUnit, fireCells, report),
  ];
  replaced.report(report.note);
  return ImportedProjectSchema.parse({
    modules: sortModulesByAddress(modules),
    fireCells: fireCells.map(({ cell }) => cell),
    settings,
  });
}
