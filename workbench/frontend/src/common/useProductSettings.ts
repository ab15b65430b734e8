import { useEffect, useState } from "react";
import { getProductSettings, type ProductSettings } from "@/shell";

/** The program's version, support contacts and web addresses; undefined until the shell has answered. */
export function useProductSettings(): ProductSettings | undefined {
  const [settings, setSettings] = useState<ProductSettings>();
  useEffect(() => {
    getProductSettings().then(setSettings, (error) => console.error(`Failed to read the product settings: ${error}`));
  }, []);
  return settings;
}
