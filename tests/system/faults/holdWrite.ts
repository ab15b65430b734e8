// Holding a page's write to the bus server, so that a fault can be struck between what the page asks before the write
// and the write's first word.

import type { StudioWindow } from "../../../workbench/frontend/tests/support";

/**
 * Holds the page's requests to the bus server from now on: its first write (a request of `method`: an upload is
 * posted) until `release`, which lets it through and gives once its answer has reached the page, and every read that
 * comes while the write is held or under way, until `end`. `armed` is kept once a read that it let through has ended:
 * the page reads its one word a read at a time, so none from before is still under way. `held` is kept once the write
 * waits and no read is under way.
 */
export async function holdWrite(window: StudioWindow, server: string, method: "PUT" | "POST" = "PUT") {
  const cdp = await window.page.createCDPSession();
  const readsUnderWay = new Set<string>();
  const heldReads: string[] = [];
  let write: { requestId: string; networkId?: string } | undefined;
  let ending = false;
  let disabling = false;
  let answered: (() => void) | undefined;
  let idle: (() => void) | undefined;
  const held = new Promise<void>((resolve) => {
    idle = resolve;
  });
  let readEnded: (() => void) | undefined;
  const armed = new Promise<void>((resolve) => {
    readEnded = resolve;
  });
  const maybeIdle = () => {
    if (write !== undefined && readsUnderWay.size === 0) idle?.();
  };
  const ended = ({ requestId }: { requestId: string }) => {
    if (readsUnderWay.delete(requestId)) readEnded?.();
    if (requestId === write?.networkId) answered?.();
    maybeIdle();
  };
  cdp.on("Network.loadingFinished", ended);
  cdp.on("Network.loadingFailed", ended);
  cdp.on("Fetch.requestPaused", (event) => {
    const { requestId, networkId, request } = event;
    if (request.method === method && write === undefined) {
      write = { requestId, networkId };
      maybeIdle();
    } else if (write !== undefined && !ending && request.method === "GET") {
      heldReads.push(requestId);
    } else {
      if (request.method === "GET" && networkId !== undefined) readsUnderWay.add(networkId);
      // A request that paused as `end` turned interception off is let through by that, and the browser then refuses
      // to continue it: only a refusal of one that it still held is a failure.
      const afterTheEnd = disabling;
      cdp.send("Fetch.continueRequest", { requestId }).catch((failure: unknown) => {
        if (!afterTheEnd) throw failure;
      });
    }
  });
  await cdp.send("Network.enable");
  await cdp.send("Fetch.enable", { patterns: [{ urlPattern: `http://${server}/*` }] });
  return {
    armed,
    held,
    release: async () => {
      if (write === undefined) throw new Error("The page sent no write");
      const answer = new Promise<void>((resolve) => {
        answered = resolve;
      });
      await cdp.send("Fetch.continueRequest", { requestId: write.requestId });
      await answer;
    },
    /** Lets the reads that it held go on, and gives their number: each began before the write's answer came. */
    end: async () => {
      ending = true;
      await Promise.all(heldReads.map((requestId) => cdp.send("Fetch.continueRequest", { requestId })));
      disabling = true;
      await cdp.send("Fetch.disable");
      await cdp.detach();
      return heldReads.length;
    },
  };
}
