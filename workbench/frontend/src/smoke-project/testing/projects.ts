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
  getUsedFireCellIds,
  type IoDevice,
  type IoModule,
  type Module,
  type Project,
} from "../model";

export const t = i18n.getFixedT("en");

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
  const spareWords = MAX_IMAGE_LENGTH - compileSmokeConfig(project(modules)).length;
  const description = "x".repeat(2 * spareWords - 1);
  return project(modules.map((module, index) => (index === 0 ? { ...module, description } : module)));
}

/** The project without what no file or image keeps: the random ids, and the modules' names. */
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
