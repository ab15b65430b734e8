import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build, type InlineConfig, preview } from "vite";

export type TestPages = { url: string; stop: () => Promise<void> };

/** Builds a folder that has an index.html as the real pages are built, and serves it for `StudioOptions.pagesUrl`. */
export async function serveTestPages(folder: URL): Promise<TestPages> {
  const outDir = mkdtempSync(join(tmpdir(), "vumo-pages-"));
  const config: InlineConfig = {
    configFile: fileURLToPath(new URL("../../vite.config.ts", import.meta.url)),
    root: fileURLToPath(folder),
    logLevel: "error",
    build: { outDir },
    preview: { host: "127.0.0.1", port: 0 },
  };
  await build(config);
  const server = await preview(config);
  const url = server.resolvedUrls?.local[0];
  if (url === undefined) {
    throw new Error("The test pages are not served");
  }
  return {
    url,
    async stop() {
      await server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
