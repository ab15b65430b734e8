import { getProductSettings } from "@/shell";
import { parseCfg } from "@/smoke-project/cfg";
import { asyncParseConfig, type KorvenSmokeConfig, parseConfig } from "@/smoke-project/image";
import { VumoBusConnection, type VumoServerConnection } from "@/vumo/client";
import { exampleCfg } from "./example";

export type Source =
  { type: "example" } | { type: "central"; socketAddr: string } | { type: "file"; name: string; text: string };

async function readCentralUnit(server: VumoServerConnection, socketAddr: string): Promise<KorvenSmokeConfig> {
  const bus = new VumoBusConnection(server, { type: "net", socketAddr });
  try {
    return await asyncParseConfig(async (param) => {
      const reply = await bus.getParameter("central", "eeprom", param);
      return reply.type === "ok" ? reply.value : undefined;
    });
  } finally {
    await bus.disconnect();
  }
}

export async function parseSource(source: Source, server: VumoServerConnection): Promise<KorvenSmokeConfig> {
  if (source.type === "central") {
    return readCentralUnit(server, source.socketAddr);
  }
  const text = source.type === "file" ? source.text : exampleCfg((await getProductSettings()).defaultPin);
  return parseConfig(parseCfg(text));
}
