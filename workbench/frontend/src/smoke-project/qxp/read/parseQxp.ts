import type { TFunction } from "i18next";
import { ImportedProjectSchema, isStorableFireCell, type Project, sortModulesByAddress } from "../../model";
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
  // A cell whose number the central unit cannot hold is left out with a note, and its modules are read without it.
  // Numbering the file's cells by another rule instead would move the modules of sound cells unnoticed.
  const unstorable = fireCells.filter(({ cell }) => !isStorableFireCell(cell.id)).map(({ cell }) => cell.id);
  if (unstorable.length > 0) {
    report.note("firecell_out_of_range", { firecells: unstorable.join(",") });
  }
  return ImportedProjectSchema.parse({
    modules: sortModulesByAddress(modules),
    fireCells: fireCells.map(({ cell }) => cell).filter(({ id }) => isStorableFireCell(id)),
    settings,
  });
}
