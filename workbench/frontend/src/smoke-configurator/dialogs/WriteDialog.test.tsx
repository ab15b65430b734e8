// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import "@/i18n";
import type { VumoBusConnection } from "@/vumo/client";
import { VumoBusConnectionContext } from "@/vumo/connection";
import { WriteDialog } from "./WriteDialog";

vi.mock("@/window-chrome", () => ({ useWindowKeptOpen: () => {} }));

afterEach(cleanup);

test("a failed write names the bus that it went over, though the window has moved to another since", () => {
  const serial = { busConnection: { type: "serial", serialPort: "/dev/ttyUSB0", baudrate: 4800 } };
  const went = { unanswered: "none", partial: false, refused: [], writes: undefined } as const;
  render(
    <VumoBusConnectionContext.Provider value={serial as unknown as VumoBusConnection}>
      <WriteDialog
        state={{
          step: "writeFailure",
          error: "centralUnreachable",
          bus: { type: "net", socketAddr: "192.0.2.1" },
          went,
          onRetry: () => {},
          onCancel: () => {},
        }}
      />
    </VumoBusConnectionContext.Provider>,
  );
  expect(screen.getByText(/Writing stopped due to a problem: Central unit unreachable/)).toBeTruthy();
  expect(screen.queryByText(/Serial adapter/)).toBeNull();
});
