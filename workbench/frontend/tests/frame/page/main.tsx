// The real frame around a page that does nothing but use the connection, the client and the closing guard.

import "@/app/environment";
import { useEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import { App } from "@/app/App";
import type { ModePages } from "@/app/modePages";
import { toUnitConnection } from "@/app/windowConfig";
import { BaseCard, Button, Checkbox, HFlex, ProgressBar } from "@/components";
import type { VumoUnitConnection } from "@/vumo/client";
import { useConnection } from "@/vumo/connection";
import type { UnitConnectionProps } from "@/vumo/types";
import { onCloseRequested } from "@/window-chrome";

function Upload({ unit, cfgText }: { unit: VumoUnitConnection; cfgText: string }) {
  const [progress, setProgress] = useState(0);
  const [result, setResult] = useState("");
  const upload = async () => {
    const ended = await unit.uploadCfg(cfgText, (event) => setProgress(event.progress))[1];
    setResult(typeof ended === "string" ? ended : JSON.stringify(ended));
  };
  return (
    <>
      <Button onClick={upload}>Upload</Button>
      <span>Result: {result}</span>
      <ProgressBar value={progress} />
    </>
  );
}

function Scan({ unit }: { unit: VumoUnitConnection }) {
  const [found, setFound] = useState("");
  const scan = () =>
    unit.busConnection.subscribeAgent(
      ({ modules }) => setFound(modules.some(([, result]) => "dataPoints" in result) ? "modules" : "nothing"),
      setFound,
    );
  return (
    <>
      <Button onClick={scan}>Scan</Button>
      <span>Found: {found}</span>
    </>
  );
}

function Veto() {
  const [veto, setVeto] = useState(false);
  const [vetoes, setVetoes] = useState(0);
  useEffect(
    () =>
      onCloseRequested((request) => {
        if (veto) {
          request.preventDefault();
          setVetoes((count) => count + 1);
        }
      }),
    [veto],
  );
  return (
    <>
      <Checkbox onChange={(event) => setVeto(event.target.checked)}>Veto</Checkbox>
      <span>Vetoes: {vetoes}</span>
    </>
  );
}

function Fault() {
  const [broken, setBroken] = useState(false);
  if (broken) {
    throw new Error("The page is broken");
  }
  return <Button onClick={() => setBroken(true)}>Throw</Button>;
}

function Page({ cfgText, connection }: { cfgText: string; connection?: UnitConnectionProps }) {
  const unit = useConnection("unit", connection ? "block" : "request", connection);
  return (
    <BaseCard>
      <HFlex>
        <Veto />
        <Fault />
        {unit && <Scan unit={unit} />}
        {unit && <Upload unit={unit} cfgText={cfgText} />}
      </HFlex>
    </BaseCard>
  );
}

const pages: ModePages = {
  cfg: async ({ cfgText, connection }) => <Page cfgText={cfgText} connection={toUnitConnection(connection)} />,
  "configurable-cfg": async ({ cfgText }) => <Page cfgText={cfgText} />,
};

createRoot(document.getElementById("root") as HTMLElement).render(<App pages={pages} />);
