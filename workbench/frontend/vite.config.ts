import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { dataPointTables } from "./tools/dataPointTables.ts";

/** The web view of Qt 6.4. */
const WEB_VIEW = "chrome102";

export default defineConfig({
  plugins: [react(), dataPointTables()],
  resolve: { alias: { "@": fileURLToPath(new URL("src", import.meta.url)) } },
  server: { host: "127.0.0.1", port: 1420, strictPort: true },
  build: {
    target: WEB_VIEW,
    cssTarget: WEB_VIEW,
    emptyOutDir: true,
    // The pages are embedded in the program and never travel over a network.
    reportCompressedSize: false,
    chunkSizeWarningLimit: 2000,
  },
  test: {
    maxWorkers: 2,
    restoreMocks: true,
    unstubGlobals: true,
    projects: [
      {
        extends: true,
        test: { name: "unit", include: ["{src,tools}/**/*.test.{ts,tsx}"], testTimeout: 60_000, hookTimeout: 60_000 },
      },
      {
        // These drive the real program, one window at a time since they share a display.
        extends: true,
        test: {
          name: "windows",
          include: ["tests/**/*.test.ts"],
          fileParallelism: false,
          testTimeout: 180_000,
          hookTimeout: 180_000,
        },
      },
      {
        // The scenarios of the whole suite, which use the rig of tests/support.
        extends: true,
        test: {
          name: "system",
          dir: "../../tests/system",
          include: ["**/*.test.ts"],
          fileParallelism: false,
          testTimeout: 600_000,
          hookTimeout: 180_000,
        },
      },
      {
        extends: true,
        test: {
          name: "bench",
          include: ["benchmarks/*.bench.ts"],
          fileParallelism: false,
          testTimeout: 900_000,
          hookTimeout: 180_000,
        },
      },
    ],
  },
});
