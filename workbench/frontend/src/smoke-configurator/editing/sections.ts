import { ALL_ADDRESSES, type Module, type ModuleFilter, sortModulesByAddress } from "@/smoke-project/model";
import type { VumoAddr } from "@/vumo/types";
import { compareVumoAddrs, equalVumoAddrs } from "@/vumo/utils";

export type SectionKind = Exclude<ModuleFilter, "all">;

/** Stands for a run of free addresses and modules that the filter hides. */
export type Gap = {
  type: "gap";
  id: string;
  emptyAddresses: number;
  firstEmptyAddress?: VumoAddr;
  hidden: Record<SectionKind, number>;
};
export type Row = { type: "module"; id: string } | Gap;
export type Section = { kind: SectionKind; rows: Row[] };

function kindOf(module: Module): SectionKind {
  return module.type === "Damper" ? "damperModules" : "ioModules";
}

export function isShown(module: Module, filter: ModuleFilter): boolean {
  return filter === "all" || filter === kindOf(module);
}

/** The modules and the free addresses between them, in bus order. */
function* slots(sorted: Module[]): Generator<Module | VumoAddr> {
  let index = 0;
  for (const address of ALL_ADDRESSES) {
    let isTaken = false;
    for (let next = sorted[index]; next && compareVumoAddrs(next.address, address) <= 0; next = sorted[++index]) {
      isTaken ||= equalVumoAddrs(next.address, address);
      yield next;
    }
    if (!isTaken) {
      yield address;
    }
  }
}

class SectionBuilder {
  private readonly sections: Section[];
  private current: Section;
  private gapCount = 0;

  constructor(kind: SectionKind) {
    this.current = { kind, rows: [] };
    this.sections = [this.current];
  }

  addModule(module: Module): void {
    if (kindOf(module) !== this.current.kind) {
      this.takeEndingGap();
      this.current = { kind: kindOf(module), rows: [] };
      this.sections.push(this.current);
    }
    this.current.rows.push({ type: "module", id: module.id });
  }

  addHidden(module: Module): void {
    this.openGap().hidden[kindOf(module)]++;
  }

  addEmpty(address: VumoAddr): void {
    const gap = this.openGap();
    gap.emptyAddresses++;
    gap.firstEmptyAddress ??= address;
  }

  /** The free addresses after the last module are of no interest. */
  finish(): Section[] {
    const gap = this.takeEndingGap();
    if (gap && gap.hidden.damperModules + gap.hidden.ioModules > 0) {
      this.current.rows.push({ ...gap, emptyAddresses: 0, firstEmptyAddress: undefined });
    }
    return this.sections;
  }

  private takeEndingGap(): Gap | undefined {
    const last = this.current.rows.at(-1);
    if (last?.type !== "gap") {
      return undefined;
    }
    this.current.rows.pop();
    return last;
  }

  private openGap(): Gap {
    const gap = this.takeEndingGap() ?? {
      type: "gap",
      id: `gap-${this.gapCount++}`,
      emptyAddresses: 0,
      hidden: { damperModules: 0, ioModules: 0 },
    };
    this.current.rows.push(gap);
    return gap;
  }
}

/** The table: runs of damper modules and runs of I/O modules, in address order. */
export function buildSections(modules: readonly Module[], filter: ModuleFilter): Section[] {
  const sorted = sortModulesByAddress(modules);
  const [first] = sorted;
  if (!first) {
    return [];
  }
  const builder = new SectionBuilder(filter === "all" ? kindOf(first) : filter);
  for (const slot of slots(sorted)) {
    if (!("id" in slot)) {
      builder.addEmpty(slot);
    } else if (isShown(slot, filter)) {
      builder.addModule(slot);
    } else {
      builder.addHidden(slot);
    }
  }
  return builder.finish();
}
