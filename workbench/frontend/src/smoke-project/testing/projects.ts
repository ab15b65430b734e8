import { createRequire } from "node:module";
import { range } from "@/common/utils";
import i18n from "@/i18n";
import { parseVumoAddr } from "@/vumo/utils";
import { compileSmokeConfig, MAX_IMAGE_LENGTH } from "../image";
import {
  ALL_ADDRESSES,
  type Connection,
  type ConnectionAction,
  createModule,
  type DamperDevice,
  type DamperModule,
  defaultProject,
  ensureFireCell,
  type FireCell,
  getConnectionActions,
  getUsedFireCellIds,
  type IoDevice,
  type IoModule,
  type Module,
  NO_ACTION,
  type Project,
  sortModulesByAddress,
} from "../model";
import { generateQxpfromProject, parseQxpStringToProject } from "../qxp";

export const t = i18n.getFixedT("en");

/** A time of day as the views write it, "09:05"; with `hourDigits` 1, as the unit's record gives it, "9:05". */
export function clockTime(hour: number, minute: number, hourDigits = 2): string {
  return `${String(hour).padStart(hourDigits, "0")}:${String(minute).padStart(2, "0")}`;
}

/** Project files are read with a page's XML classes, which Node lacks outside a page's environment. */
function withDom<Result>(work: () => Result): Result {
  if (globalThis.DOMParser !== undefined) {
    return work();
  }
  const { JSDOM } = createRequire(import.meta.url)("jsdom");
  const { document, DOMParser, XMLSerializer } = new JSDOM().window;
  const dom = { document, DOMParser, XMLSerializer };
  Object.assign(globalThis, dom);
  try {
    return work();
  } finally {
    for (const name of Object.keys(dom)) {
      Reflect.deleteProperty(globalThis, name);
    }
  }
}

/** The project in a file's text, as Open reads it; a note that reading makes fails. */
export function openedFile(text: string): Project {
  return withDom(() =>
    parseQxpStringToProject(text, t, (note) => {
      throw new Error(`Opening the file made the note: ${note}`);
    }),
  );
}

/** The project saved and opened again, as Save and Open do. */
export function reopened(project: Project): Project {
  return openedFile(generateQxpfromProject(project));
}

export function damper(
  address: string,
  changes: Partial<DamperModule> = {},
  device: DamperDevice = "QX2-1_004",
): DamperModule {
  return { ...(createModule(device, parseVumoAddr(address) ?? {}, undefined, t) as DamperModule), ...changes };
}

type Wire = [action: ConnectionAction, name: string, fireCells: number[]];

/** `wiring` is keyed by the index in the module's list of connections. */
export function io(address: string, device: IoDevice, wiring: Record<number, Wire> = {}): IoModule {
  const module = createModule(device, parseVumoAddr(address) ?? {}, undefined, t) as IoModule;
  const connections = module.connections.map((connection, index) => {
    const [action, name, associatedFirecellIds] = wiring[index] ?? ["", "", []];
    return { ...connection, action, name, associatedFirecellIds } as Connection;
  });
  return { ...module, connections };
}

export function project(modules: Module[], settings: Partial<Project["settings"]> = {}): Project {
  return {
    modules,
    fireCells: ensureFireCell([], Math.max(1, ...getUsedFireCellIds(modules))),
    settings: { ...defaultProject("1234").settings, projectName: "Plant", ...settings },
  };
}

/** Every device and every action, in address order, with names short enough to survive an image. */
export function sampleProject(): Project {
  const addon = (name: string) => ({ id: `addon ${name}`, name, enabled: name !== "" });
  const sample = project(
    [
      damper("00:01", { dampers: [addon("Kök")], alarm: addon("Rök <A&B>"), associatedFirecells: [1, 3] }),
      damper("00:02", { dampers: [addon(""), addon('Vind "2"')], associatedFirecells: [2] }, "QX2-0_004"),
      io("00:57", "N27", { 0: ["Fire Alarm Input", "Panel", [1, 2]], 63: ["Damper Error Output", "Lamp", [3]] }),
      io("00:58", "N45", {
        6: ["Communication Error Output", "Silent", [1]],
        20: ["Fire Alarm Input", "Sprinkler", [2]],
      }),
      { ...io("61:05", "LG1", { 2: ["Damper Function Test Input", "Test", [3]] }), description: "Roof\nnorth" },
      io("63:59", "T03", { 0: ["Fire Alarm Output", "Fan", [1]], 7: ["Damper Function Test Output", "Testing", [2]] }),
    ],
    {
      watchdogTimeout: 45,
      pin: "0912",
      interval: 7,
      do4: { fire: true, functionTest: false, nightMode: true, sumAlarm: false },
    },
  );
  const [first, second, third] = sample.fireCells;
  Object.assign(second ?? {}, { functionTestSettings: { option: "modbus_input" } });
  Object.assign(third ?? {}, {
    functionTestSettings: { ...first?.functionTestSettings, selectedDays: ["tuesday"], selectedTime: "23:59" },
  });
  return sample;
}

/** 236 modules in 99 fire cells, whose image is exactly as long as the central unit can hold. */
export function largestProject(): Project {
  const modulesInTwoCells = 200;
  const modules = ALL_ADDRESSES.map((address, index) => {
    const cells = range(index < modulesInTwoCells ? 2 : 1).map((offset) => ((index + offset) % 99) + 1);
    return createModule("QX2-0_004", address, cells, t);
  });
  return filledTo(project(modules), 0);
}

/** A text that no generated description holds, so that the image's pool gives it words of its own. */
const FILLER = "\u2591";

/**
 * The project with the description of its last module by address made so long that the image ends `beyond` words short
 * of, at, or past the unit's room. That description is the last text of the image, and its last word holds a character
 * besides the end byte, so that an upload which loses the image's last word holds another image. A project that cannot
 * be compiled is given as it is.
 */
export function filledTo(project: Project, beyond: number): Project {
  const last = sortModulesByAddress(project.modules).at(-1);
  if (last === undefined) {
    return project;
  }
  const described = (description: string) => ({
    ...project,
    modules: project.modules.map((module) => (module === last ? { ...module, description } : module)),
  });
  let length: number;
  try {
    length = compileSmokeConfig(described(FILLER)).length;
  } catch {
    return project;
  }
  // A pool text of n characters takes ceil((n + 1) / 2) words; FILLER alone takes one.
  const words = Math.max(1, MAX_IMAGE_LENGTH - length + 1 + beyond);
  return described(FILLER.repeat(2 * words - 1));
}

const named = (name: string) => ({ id: `addon ${name}`, name, enabled: true });

function withCells(sample: Project, cells: Record<number, Partial<FireCell>>): Project {
  return { ...sample, fireCells: sample.fireCells.map((cell) => ({ ...cell, ...cells[cell.id] })) };
}

/**
 * Names of 14 to 17 characters that the unit holds alike, each in another kind of name, so that the project validates;
 * and in one kind names that differ in their 15th character alone, which the unit still holds apart.
 */
function heldAlikeProject(): Project {
  const sample = project(
    [
      damper("00:01", {
        dampers: [named("Brandspjäll 12")],
        alarm: named("Zuluft-Kanal 01A"),
        associatedFirecells: [1],
      }),
      damper(
        "00:02",
        {
          dampers: [named("Zuluft-Kanal 01B"), named("Abluft Trapphus")],
          alarm: named("Korridor plan 3AB"),
          associatedFirecells: [1, 2],
        },
        "QX2-0_004",
      ),
      io("00:59", "LG1", {
        0: ["Fire Alarm Input", "Zuluft-Kanal 01C", [1]],
        1: ["Fire Alarm Output", "Zuluft-Kanal 02C", [2]],
        2: ["Damper Function Test Input", "Brandspjäll 12AB", [1]],
        3: ["Damper Error Output", "Brandspjäll 12", [2]],
      }),
    ],
    { projectName: "Zuluft-Kanal 01D" },
  );
  return withCells(sample, {
    1: { name: "Zuluft-Kanal 01E" },
    2: {
      name: "Brandspjäll 12345",
      functionTestSettings: { option: "weekly_schedule", selectedDays: ["monday", "sunday"], selectedTime: "09:05" },
    },
  });
}

/**
 * Characters beyond a byte, control characters, codes that the display shows as a Swedish letter, a zero byte that
 * the unit cuts a name at, and the file's section marker, whole where only the unit keeps the text and in part
 * elsewhere.
 */
function unusualCharactersProject(): Project {
  const sample = project(
    [
      damper("00:03", {
        dampers: [named("日本 Zone")],
        alarm: named("😀 Rök"),
        description: "Rök\n日本\u0001\t{$SV",
        associatedFirecells: [3],
      }),
      damper(
        "00:04",
        {
          dampers: [named("Null\u0000cut"), named("Bell\u0007 \u0086\u008e")],
          alarm: named("$SVE} Zone"),
          associatedFirecells: [3, 4],
        },
        "QX2-0_004",
      ),
      io("00:58", "T03", {
        0: ["Fire Alarm Output", "Tab\there", [3]],
        4: ["Fire Alarm Input", "€uro \u0094", [4]],
        5: ["Damper Function Test Output", "K\u00f6k", [3]],
      }),
    ],
    { projectName: "Kök ÅÄÖ åäö" },
  );
  return withCells(sample, { 3: { name: "{$SVE}" }, 4: { name: "Zon {$SVE} 2" } });
}

/** Every I/O model with a function at each terminal, each of the functions that the views offer for it in turn. */
function everyIoModelProject(): Project {
  const models: [string, IoDevice][] = [
    ["61:01", "LG1"],
    ["00:57", "N27"],
    ["00:58", "N45"],
    ["63:59", "T03"],
  ];
  const ioModules = models.map(([address, device]) => {
    const wiring = io(address, device).connections.map(({ type, position }, index): Wire => {
      const actions = getConnectionActions(type, t).filter(({ value }) => value !== NO_ACTION);
      const cells = index % 3 === 2 ? [1, 3] : [(index % 3) + 1];
      return [actions[index % actions.length]?.value ?? NO_ACTION, `${device} ${type.slice(0, 3)} ${position}`, cells];
    });
    return io(address, device, { ...wiring });
  });
  const dampers = [
    damper("00:01", { associatedFirecells: [1, 2] }, "QX2-0_004"),
    damper("00:02", { alarm: named("Detector"), associatedFirecells: [3] }),
  ];
  return project([...dampers, ...ioModules]);
}

/**
 * Projects at the edges of what the unit holds, named for what each shows. Writing an image at the size limit through
 * the bus takes long, so only two edges are that large: the largest project at the limit, and every I/O model a word
 * under it.
 */
export function edgeProjects(): [string, Project][] {
  return [
    ["names of 14 to 17 characters, held alike in different kinds", heldAlikeProject()],
    ["characters that the unit holds otherwise, and the section marker", unusualCharactersProject()],
    [
      "every I/O model with a function at every terminal, one word under the image's size limit",
      filledTo(everyIoModelProject(), -1),
    ],
    ["236 modules, at the image's size limit", largestProject()],
  ];
}

/**
 * Projects with two names of one kind that are alike in the 15 characters that the unit holds and differ after them, or
 * differ in a code that the unit shows as the letter of the other: validation must refuse each, as the unit would hold
 * the two alike and a project read back from it could not be saved.
 */
export function heldAlikeCandidates(): [string, Project][] {
  return [
    [
      "damper names",
      project([
        damper("00:01", { dampers: [named("Zuluft-Kanal 01A")] }),
        damper("00:02", { dampers: [named("Zuluft-Kanal 01B")] }),
      ]),
    ],
    [
      "alarm point names",
      project([
        damper("00:01", { alarm: named("Korridor plan 3AB") }),
        damper("00:02", { alarm: named("Korridor plan 3B") }),
      ]),
    ],
    [
      'alarm point names with "ö" and its code',
      project([damper("00:01", { alarm: named("Kök 1") }), damper("00:02", { alarm: named("K\u0094k 1") })]),
    ],
    [
      "terminal names",
      project([
        damper("00:01"),
        io("00:59", "LG1", {
          0: ["Fire Alarm Input", "Abluft Trapphus1", [1]],
          2: ["Damper Function Test Input", "Abluft Trapphus 2", [1]],
        }),
      ]),
    ],
  ];
}

/** The project without what no file or image keeps: the random ids, and the modules' names (which no view shows). */
export function withoutIds({ modules, ...rest }: Project): unknown {
  const json = JSON.stringify(
    modules.map(({ name: _, ...module }) => module),
    (key, value) => (key === "id" ? undefined : value),
  );
  return { modules: JSON.parse(json), ...rest };
}

/** A repeatable source of whole numbers below a bound. */
export function seededRandom(seed: number): (bound: number) => number {
  let state = seed;
  return (bound) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * bound);
  };
}
