import type { TFunction } from "i18next";
import { useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router";
import { toHex } from "@/common/utils";
import { Button, HFlex, ProgressBar } from "@/components";
import { convertConfigToProject, type KorvenSmokeConfig } from "@/smoke-project/image";
import { useVumoServerConnectionContext } from "@/vumo/connection";
import { communicationErrorText } from "@/vumo/utils";
import styles from "./ConfigReader.module.css";
import { ConfigView } from "./ConfigView";
import { SourceChoice } from "./SourceChoice";
import { parseSource, type ReadFailure, type Source } from "./source";

const STORAGE_KEY = "smoke-configurator.project";

function failureText(failure: ReadFailure, t: TFunction): string {
  switch (failure.type) {
    case "badAddress":
      return t("config_read.error.bad_address", { address: failure.socketAddr });
    case "unitFailed":
      return t("config_read.error.unit_failed", {
        error: communicationErrorText(failure.error, failure.bus, t),
        param: toHex(failure.param),
      });
    case "typeFailed":
      return t("config_read.error.type_failed", { error: communicationErrorText(failure.error, failure.bus, t) });
    case "otherUnit":
      return t("config_read.error.other_unit", { address: failure.socketAddr, type: failure.unitType });
    case "badScript":
      return t("config_read.error.bad_script", { detail: failure.detail });
    case "incompleteImage":
      return t("config_read.error.incomplete_image", { param: toHex(failure.param) });
    case "badImage":
      return t("config_read.error.bad_image", { detail: failure.detail });
  }
}

/** A developer's view of a configuration image: the example's, a central unit's or a file's. */
export function ConfigReader() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const server = useVumoServerConnectionContext();
  const [source, setSource] = useState<Source>({ type: "example" });
  const [config, setConfig] = useState<KorvenSmokeConfig>();
  /** The source that gave the result: one chosen since must not be taken for it. */
  const [readSource, setReadSource] = useState<Source>();
  const [isParsing, setParsing] = useState(false);
  const [complaint, setComplaint] = useState<string>();

  function complain(failure: unknown) {
    console.error("Failed to read config, error:", failure);
    setComplaint(String(failure));
  }

  /** A failure leaves no older result to be taken for the source's; one is hidden while the source is read. */
  async function parse() {
    setComplaint(undefined);
    setParsing(true);
    const outcome = await parseSource(source, server).catch((failure: unknown) => {
      complain(failure);
      return undefined;
    });
    if (outcome?.type === "read") {
      setConfig(outcome.config);
      setReadSource(source);
    } else {
      setConfig(undefined);
      if (outcome) {
        console.error("Failed to read config:", outcome.failure);
        setComplaint(failureText(outcome.failure, t));
      }
    }
    setParsing(false);
  }

  function handOver(parsed: KorvenSmokeConfig) {
    try {
      // Browser storage lies on the disk in the clear, so the PIN stays out of it.
      const project = convertConfigToProject(parsed, t);
      const { pin: _, ...settings } = project.settings;
      localStorage.setItem(STORAGE_KEY, JSON.stringify({ ...project, settings }));
      navigate("/smoke-configurator");
    } catch (failure) {
      complain(failure);
    }
  }

  return (
    <div className={styles.page}>
      <SourceChoice source={source} onChange={setSource} />
      <HFlex>
        <Button disabled={isParsing} onClick={parse}>
          {t("config_read.parse_config")}
        </Button>
        {isParsing && (
          <div className={styles.progress}>
            <ProgressBar />
          </div>
        )}
        {complaint && (
          <span role="alert" className={styles.complaint}>
            {complaint}
          </span>
        )}
      </HFlex>
      <hr className={styles.separator} />
      {config && (
        // Hidden rather than removed while a source is read or another one is chosen, so that the sections that were
        // opened stay open for the next result.
        <div className={styles.result} hidden={isParsing || readSource !== source}>
          <ConfigView config={config} />
          <HFlex>
            <Button variant="secondary" onClick={() => handOver(config)}>
              {t("config_read.save_smoke_configurator")}
            </Button>
          </HFlex>
        </div>
      )}
    </div>
  );
}
