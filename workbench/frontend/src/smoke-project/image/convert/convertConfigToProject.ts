import type { TFunction } from "i18next";
import { randomId } from "@/common/utils";
import type { VumoAddr } from "@/vumo/types";
import { parseVumoAddr, vumoAddrToString } from "@/vumo/utils";
import {
  type FireCell,
  ImportedProjectSchema,
  type IoDevice,
  isDamperDevice,
  isSupportedDeviceType,
  type Module,
  type Project,
  type ProjectSettings,
  type SupportedDevice,
  sortModulesByAddress,
} from "../../model";
import { type Note, parseErrorText } from "../../notes";
import type { KorvenSmokeConfig } from "../decode/config";
import { convertConnections, inferConnections } from "./connections";
import { convertDamperParts } from "./damperParts";
import { convertFireCells } from "./fireCells";
import { guessDevice } from "./guessDevice";
import { groupByModule, isIoLinkRecord, type ModuleError, type ModuleRecords } from "./moduleRecords";

/** A module whose device, or list of possible devices, has been settled. */
type FoundModule = { device: SupportedDevice | IoDevice[]; description: string; records: ModuleRecords };

function busAddress(text: string): VumoAddr {
  const address = parseVumoAddr(text);
  if (!address) {
    throw new Error(`Invalid module address ${text}`);
  }
  return address;
}

function listedModules(config: KorvenSmokeConfig, moduleTypes: Map<string, string>, note: Note): FoundModule[] {
  const grouped = groupByModule(config.comlistStructures);
  return [...moduleTypes].flatMap(([address, device]) => {
    if (!isSupportedDeviceType(device)) {
      note("product_unknown", { productName: device });
      return [];
    }
    const records = grouped.get(address) ?? { address: busAddress(address), damperRecords: [], links: [] };
    return { device, description: config.moduleDescriptions?.get(address) ?? "", records };
  });
}

function guessedModules(config: KorvenSmokeConfig, note: Note): FoundModule[] {
  return [...groupByModule(config.comlistStructures)].flatMap(([vumoAddr, grouped]): FoundModule | [] => {
    const records = { ...grouped, address: busAddress(vumoAddr) };
    const guess = guessDevice(records, config.header.configType === "simple");
    const [first, second] = Array.isArray(guess) ? guess : [guess];
    if (!first) {
      note("no_module_guess", { vumoAddr });
      return [];
    }
    if (second) {
      note("multiple_module_guesses", { vumoAddr });
    }
    return { device: second ? guess : first, description: "", records };
  });
}

function existingFireCells({ address, damperRecords }: ModuleRecords, fireCells: FireCell[], note: Note): number[] {
  const cells = damperRecords.map((record) => record.fireCell);
  const exists = (id: number) => fireCells.some((cell) => cell.id === id);
  const missing = cells.filter((id) => !exists(id));
  if (missing.length > 0) {
    note("damper_in_missing_firecell", { vumoAddr: vumoAddrToString(address), fireCells: missing.join(", ") });
  }
  return cells.filter(exists);
}

function convertModule(
  { device, description, records }: FoundModule,
  fireCells: FireCell[],
  t: TFunction,
  note: Note,
): { module: Module; errors: Set<ModuleError> } {
  const errors = new Set<ModuleError>();
  const common = { id: randomId(), address: records.address, name: "", description };
  if (Array.isArray(device)) {
    const connections = inferConnections(records.links, errors);
    return { module: { type: "unknownIo", ...common, deviceType: device, connections }, errors };
  }
  if (!isDamperDevice(device)) {
    const connections = convertConnections(device, records.links, errors);
    return { module: { type: "IO", ...common, deviceType: device, connections }, errors };
  }
  const associatedFirecells = existingFireCells(records, fireCells, note);
  const parts = convertDamperParts(device, records, t, errors);
  return { module: { type: "Damper", ...common, deviceType: device, associatedFirecells, ...parts }, errors };
}

function noteUnsupportedLogic({ comlistStructures, logicTrees }: KorvenSmokeConfig, note: Note): void {
  if (comlistStructures.some((record) => record.type === "move_ram")) {
    note("unsupported_io_structs", { types: "move_ram" });
  }
  // A project has no inverted links: writing it back would make such a fire input work the other way round.
  const hasInvertedLink = comlistStructures.some(
    (record) => isIoLinkRecord(record) && record.polarity & record.bitmask,
  );
  if (logicTrees.length > 0 || hasInvertedLink) {
    note("unsupported_io");
  }
}

function convertSettings({ header, extraParameters }: KorvenSmokeConfig): ProjectSettings {
  return {
    projectName: header.configType === "simple" ? "" : header.projectName,
    watchdogTimeout: extraParameters.watchdog,
    pin: header.pinCode.toString(16).padStart(4, "0"),
    language: extraParameters.language,
    do4: extraParameters.do4Cfg,
    interval: extraParameters.excerciseInterval,
  };
}

/** The project that an image describes. `warn` gets a translated text for each thing that could not be carried over. */
export function convertConfigToProject(
  config: KorvenSmokeConfig,
  t: TFunction,
  warn?: (text: string) => void,
): Project {
  const note: Note = (name, values) => warn?.(parseErrorText(t, name, values));
  const fireCells = convertFireCells(config.comlistStructures, note);
  const found = config.moduleTypes ? listedModules(config, config.moduleTypes, note) : guessedModules(config, note);
  const converted = found.map((module) => convertModule(module, fireCells, t, note));
  for (const { module, errors } of converted) {
    for (const error of errors) {
      note(error, { vumoAddr: vumoAddrToString(module.address) });
    }
  }
  noteUnsupportedLogic(config, note);
  const modules = sortModulesByAddress(converted.map(({ module }) => module));
  return ImportedProjectSchema.parse({ modules, fireCells, settings: convertSettings(config) });
}
