import { useMemo, useState } from "react";
import { toggled } from "@/common/utils";
import { Accordion, ButtonOpenFile } from "@/components";
import { type ModuleDefinition, ModuleDefinitionSchema } from "@/data-points/schema";
import { BlockView } from "./BlockView";
import { occupiedBlocks } from "./blocks";
import type { Expansion } from "./DataPointBox";
import styles from "./DataPointList.module.css";

/** Nothing for a file that cannot be read as JSON. */
async function readDefinition(file: File): Promise<ModuleDefinition | "error" | undefined> {
  try {
    const result = ModuleDefinitionSchema.safeParse(JSON.parse(await file.text()));
    if (!result.success) {
      console.error(result.error);
    }
    return result.data ?? "error";
  } catch (error) {
    console.error(error);
    return undefined;
  }
}

/** Draws the parameter map of a module definition document that the developer picks. */
export function DataPointList() {
  const [definition, setDefinition] = useState<ModuleDefinition | "error">();
  const [expandedKeys, setExpandedKeys] = useState<string[]>([]);
  const blocks = useMemo(() => (typeof definition === "object" ? occupiedBlocks(definition) : []), [definition]);

  const expansion: Expansion = {
    keys: expandedKeys,
    toggle: (key) => setExpandedKeys((keys) => toggled(keys, key)),
    collapse: (closing) => setExpandedKeys((keys) => keys.filter((key) => !closing.includes(key))),
  };

  async function load(file: File) {
    const loaded = await readDefinition(file);
    if (loaded) {
      setDefinition(loaded);
      setExpandedKeys([]);
    }
  }

  return (
    <div className={styles.page}>
      <ButtonOpenFile accept=".json" onOpen={load} className={styles.select}>
        Select module definition
      </ButtonOpenFile>
      <Accordion title="JSON">
        <pre className={styles.json}>{JSON.stringify(definition, null, 2)}</pre>
      </Accordion>
      {blocks.map((block) => (
        <BlockView key={block.firstParam} block={block} expansion={expansion} />
      ))}
    </div>
  );
}
