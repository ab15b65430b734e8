import type { DataPoint } from "../src/data-points/schema.ts";

/** A module definition document as written. The tables do not carry the `provisional` mark. */
export type DefinitionDocument = { dataPoints: Record<string, DataPoint & { provisional?: boolean }> };

const INTRODUCTION = `# Provisional data-point locations

<!-- Generated from the module definition documents by \`../../scripts/npm run docs\` in workbench/frontend. Do not edit. -->

The locations below are this project's own choice and **have not been confirmed on real modules**. The Modbus Helper
prints registers from them and the log viewer names changes after them, so check one against the module before you
rely on it. All data points not listed here have known locations. The smoke configurator writes none of these into a
central unit.

To confirm or correct one, edit its line in \`workbench/frontend/src/data-points/defs/\`, remove its \`provisional\` mark
and run \`../../scripts/npm run docs\` in \`workbench/frontend\`.
`;

function describeLocation({ param: location }: DataPoint): string {
  switch (location.type) {
    case "fullParam":
      return `${location.param} | all`;
    case "multiParam":
      return `${location.param}–${location.param + location.paramLength - 1} | all`;
    case "bit":
      return `${location.param} | ${location.bit}`;
    case "partialParam":
      return `${location.param} | ${location.bit}–${location.bit + location.bitLength - 1}`;
  }
}

function section(device: string, { dataPoints }: DefinitionDocument): string[] {
  const rows = Object.entries(dataPoints)
    .filter(([, dataPoint]) => dataPoint.provisional)
    .map(([key, dataPoint]) => `| \`${key}\` | ${describeLocation(dataPoint)} | ${dataPoint.type} |\n`);
  return rows.length === 0
    ? []
    : [`## ${device}\n\n| Data point | Parameter | Bits | Kind |\n|---|---|---|---|\n${rows.join("")}`];
}

/** The Markdown page that lists every data point marked as provisional, by device option. */
export function provisionalLocationsPage(documents: [string, DefinitionDocument][]): string {
  return [INTRODUCTION, ...documents.flatMap(([device, document]) => section(device, document))].join("\n");
}
