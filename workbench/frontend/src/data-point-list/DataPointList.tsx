import { useMemo, useState } from "react";
import * as z from "zod";
import { toggled } from "@/common/utils";
import { Accordion, ButtonOpenFile } from "@/components";
import { type ModuleDefinition, ModuleDefinitionSchema } from "@/data-points/schema";
import { BlockView } from "./BlockView";
import { occupiedBlocks } from "./blocks";
import type { Expansion } from "./DataPointBox";
import styles from "./DataPointList.module.css";

type Failure = { complaint: string; detail: string };
type Loaded = { definition: ModuleDefinition } | Failure;

/** A file that cannot be drawn gives the reason, in the words of the one who picked it. */
async function readDefinition(file: File): Promise<Loaded> {
  const cannot = `"${file.name}" cannot be shown`;
  let text: string;
  try {
    text = await file.text();
  } catch (error) {
    return { complaint: `${cannot}: it cannot be read.`, detail: String(error) };
  }
  let document: unknown;
  try {
    document = JSON.parse(text);
  } catch (error) {
    return { complaint: `${cannot}: it is not JSON.`, detail: String(error) };
  }
  const result = ModuleDefinitionSchema.safeParse(document);
  if (!result.success) {
    console.error(result.error);
    return { complaint: `${cannot}: it is not a module definition.`, detail: z.prettifyError(result.error) };
  }
  return { definition: result.data };
}

/** Draws the parameter map of a module definition document that the developer picks. */
export function DataPointList() {
  const [definition, setDefinition] = useState<ModuleDefinition | "error">();
  const [failure, setFailure] = useState<Failure>();
  const [expandedKeys, setExpandedKeys] = useState<string[]>([]);
  const blocks = useMemo(() => (typeof definition === "object" ? occupiedBlocks(definition) : []), [definition]);

  const expansion: Expansion = {
    keys: expandedKeys,
    toggle: (key) => setExpandedKeys((keys) => toggled(keys, key)),
    collapse: (closing) => setExpandedKeys((keys) => keys.filter((key) => !closing.includes(key))),
  };

  async function load(file: File) {
    const loaded = await readDefinition(file);
    setDefinition("definition" in loaded ? loaded.definition : "error");
    setFailure("definition" in loaded ? undefined : loaded);
    setExpandedKeys([]);
  }

  return (
    <div className={styles.page}>
      <ButtonOpenFile accept=".json" onOpen={load} className={styles.select}>
        Select module definition
      </ButtonOpenFile>
      {failure && (
        <div role="alert" className={styles.failure}>
          <p>{failure.complaint}</p>
          <pre>{failure.detail}</pre>
        </div>
      )}
      <Accordion title="JSON">
        <pre className={styles.json}>{JSON.stringify(definition, null, 2)}</pre>
      </Accordion>
      {blocks.map((block) => (
        <BlockView key={block.firstParam} block={block} expansion={expansion} />
      ))}
    </div>
  );
}
