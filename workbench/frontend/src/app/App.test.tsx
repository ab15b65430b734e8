// @vitest-environment jsdom
import "@/i18n";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import type { UnitConnectionProps as ShellUnit, WindowMode } from "@/shell";
import { useConnection } from "@/vumo/connection";
import { App } from "./App";
import { setupLogging } from "./logging";
import { toUnitConnection } from "./windowConfig";

const PATIENCE = { timeout: 30_000 };
const addr = { group: 0, station: 5 };

let logged: string[];
let requests: string[];

function openWindow(page: ReactNode, mode: WindowMode = { mode: "modbus-helper" }) {
  const answers: Record<string, unknown> = {
    get_startup_config: { ...mode, serverAddress: "server", authToken: "secret", allowUnreleased: false },
    window_is_resizable: false,
    window_is_maximized: false,
  };
  const invoke = async (procedure: string, args: Record<string, unknown>) => {
    if (procedure === "log") {
      logged.push(`${args.level} ${args.message}`);
    }
    return answers[procedure] ?? null;
  };
  window.vumoShell = { invoke, listen: () => () => {} };
  return render(<App pages={{ [mode.mode]: async () => page }} />);
}

beforeEach(() => {
  logged = [];
  requests = [];
  const quiet = () => {};
  vi.stubGlobal("console", { log: quiet, debug: quiet, info: quiet, warn: quiet, error: quiet, assert: quiet });
  setupLogging();
  vi.stubGlobal("fetch", async (url: string, { method = "GET" }: RequestInit) => {
    requests.push(`${method} ${url}`);
    return Response.json({ data: "QX2-1" });
  });
});

afterEach(cleanup);

test.each<[ShellUnit, unknown]>([
  [
    { type: "net", socketAddr: "10.0.0.5:1024", vumoUnit: { module: addr } },
    { type: "net", socketAddr: "10.0.0.5", vumoUnit: addr },
  ],
  [
    { type: "net", socketAddr: "10.0.0.5:10240", vumoUnit: "central" },
    { type: "net", socketAddr: "10.0.0.5:10240", vumoUnit: "central" },
  ],
  [
    { type: "serial", serialPort: "COM3", baudrate: null, vumoUnit: addr },
    { type: "serial", serialPort: "COM3", vumoUnit: addr },
  ],
])("the shell's connection %j reaches the page in the page's form", (given, expected) => {
  expect(toUnitConnection(given)).toEqual(expected);
});

test("the log names the caller and holds neither the token nor the project", async () => {
  openWindow("page", { mode: "smoke-configurator", qxp: "<PinCode>4711</PinCode>", vumoCon: null, extract: false });
  await screen.findByText("page", {}, PATIENCE);
  const line = logged.find((text) => text.includes("Starting App"));
  expect(line).toMatch(/^trace \[.*App\.tsx.*\] Starting App, config: \{.*"qxp":"<23 characters>"/);
  expect(logged.join()).not.toMatch(/secret|4711/);
});

function FixedUnitPage() {
  useConnection("unit", "block", { type: "net", socketAddr: "10.0.0.5", vumoUnit: addr });
  return null;
}

test("a page with a fixed unit connects once, locks the indicator, and releases the bus when it goes", async () => {
  const { unmount } = openWindow(<FixedUnitPage />);
  const status = await screen.findByText("Connected", {}, PATIENCE);
  expect(status.closest("button")?.disabled).toBe(true);
  unmount();
  await waitFor(() => expect(requests.at(-1)).toBe("DELETE http://server/net/10.0.0.5"), PATIENCE);
  expect(new Set(requests.slice(0, -1))).toEqual(
    new Set(["GET http://server/net/10.0.0.5/units/00%3A05/type-enquiry"]),
  );
});

function BrokenPage(): never {
  throw new Error("<b>broken</b>");
}

test("a page that throws leaves the title bar", async () => {
  openWindow(<BrokenPage />);
  await screen.findByText("Error message: <b>broken</b>", {}, PATIENCE);
  expect(screen.queryByLabelText("Close")).not.toBeNull();
});

function FixedCentralUnitPage() {
  useConnection("unit", "block", { type: "net", socketAddr: "10.0.0.5", vumoUnit: "central" });
  return null;
}

test("a title bar that asks a unit says that it connects from the start, never that nothing has been asked", async () => {
  const shown: string[] = [];
  const observer = new MutationObserver((records) => {
    for (const { target, oldValue } of records) {
      if (target.parentElement?.matches('[role="status"]')) {
        shown.push(oldValue ?? "", target.textContent ?? "");
      }
    }
  });
  observer.observe(document.body, { subtree: true, childList: true, characterData: true, characterDataOldValue: true });
  openWindow(<FixedCentralUnitPage />);
  await screen.findByText("Connected", {}, PATIENCE);
  observer.disconnect();
  expect(shown.filter(Boolean)).not.toContain("Nothing asked");
});
