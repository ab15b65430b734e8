// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import lg1 from "@/data-points/defs/LG1.json";
import t03 from "@/data-points/defs/T03.json";
import { DataPointList } from "./DataPointList";

afterEach(cleanup);

async function choose(text: string, name = "module.json") {
  const chooser = document.querySelector("input[type=file]") as HTMLInputElement;
  await act(async () => fireEvent.change(chooser, { target: { files: [{ name, text: async () => text }] } }));
}

async function show(definition: object) {
  render(<DataPointList />);
  await choose(JSON.stringify(definition));
}

const texts = (selector: string) => [...document.querySelectorAll(selector)].map((element) => element.textContent);
const box = (key: string) => screen.getAllByLabelText(key)[0] as HTMLElement;
const columns = (key: string) => box(key).closest("div")?.style.gridColumn;

test("each data point is drawn once, on its own bits", async () => {
  await show(t03);
  expect(document.querySelectorAll("[aria-pressed]")).toHaveLength(159);
  expect(["baudrate", "digitalInput1", "plcName", "plcVersionText"].map(columns)).toEqual([
    "5 / 9",
    "160 / 161",
    "1 / 257",
    "129 / 257",
  ]);
});

test("picking a data point opens its block, and closing the block puts it away", async () => {
  await show(lg1);
  expect(texts("h3")).toEqual(["$0000", "$0010", "$0100", "$0110", "$0120"]);

  fireEvent.click(box("baudrate"));
  fireEvent.click(box("plcName"));
  expect(texts("h4")).toEqual(["baudrate", ...Array(16).fill("plcName")]);
  expect(texts("dt").slice(0, 4)).toEqual(["type", "vumoWritable", "defaultValue", "values"]);

  const section = screen.getAllByText("Params")[2] as HTMLElement;
  fireEvent.click(section);
  fireEvent.click(section);
  expect(screen.getAllByLabelText("plcName")).toHaveLength(17);
  expect(texts("h4")).toEqual(["baudrate"]);

  await choose(JSON.stringify(lg1));
  expect(texts("h4")).toEqual([]);
});

test.for([
  ["{", '"broken.json" cannot be shown: it is not JSON.', "SyntaxError"],
  [
    JSON.stringify({ ...lg1, schemaVersion: "vumoV2" }),
    '"broken.json" cannot be shown: it is not a module definition.',
    "schemaVersion",
  ],
  ["[]", '"broken.json" cannot be shown: it is not a module definition.', "expected object"],
])("a file that cannot be drawn says why, and leaves no map: %s", async ([text, complaint, detail]) => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  await show(lg1);
  await choose(text as string, "broken.json");
  expect(screen.getByRole("alert").textContent).toContain(complaint);
  expect(screen.getByRole("alert").textContent).toContain(detail);
  fireEvent.click(screen.getByText("JSON"));
  expect([texts("h3"), texts("pre").at(-1)]).toEqual([[], '"error"']);

  await choose(JSON.stringify(lg1));
  expect([screen.queryByRole("alert"), texts("h3")]).toEqual([null, expect.arrayContaining(["$0000"])]);
});
