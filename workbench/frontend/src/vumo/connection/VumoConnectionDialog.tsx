import { type SyntheticEvent, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { IPV4_WITH_PORT_REGEX } from "@/common/utils";
import {
  BaseDialog,
  Button,
  DialogButtons,
  DialogClose,
  DialogContent,
  DialogDescription,
  DialogHeading,
  InputText,
  Select,
  VumoAddrPicker,
} from "@/components";
import { baudrates } from "../types";
import styles from "./connection.module.css";
import { asksForAddress, type ConnectionForm, connectionOf, formOf, loadForm } from "./connectionForm";
import { type ConnectionLevel, useVumoConnectionContext, useVumoServerConnectionContext } from "./contexts";

const CONNECTION_TYPES = [
  { label: "NET", value: "net" },
  { label: "SERIAL/USB", value: "serial" },
] as const;

function plainOptions<T extends string | number>(values: readonly T[]) {
  return values.map((value) => ({ label: String(value), value }));
}

function useSerialPorts(): string[] {
  const server = useVumoServerConnectionContext();
  const [ports, setPorts] = useState<string[]>([]);
  useEffect(() => server.subscribeSerialPorts((list) => setPorts(list.type === "ok" ? list.value : [])), [server]);
  return ports;
}

type FieldsProps = { form: ConnectionForm; change: (fields: Partial<ConnectionForm>) => void; disabled: boolean };

function BusFields({ form, change, disabled, serialPorts }: FieldsProps & { serialPorts: string[] }) {
  const { t } = useTranslation();
  // A connection shows its own port and baud rate even if the form would not offer them.
  const ports = disabled && form.serialPort ? [form.serialPort] : serialPorts;
  const rates = disabled ? [form.baudrate] : baudrates;
  return (
    <>
      <Select
        id="connection-type"
        label={t("connect_vumo.connection_type")}
        options={CONNECTION_TYPES}
        value={form.connectionType}
        onChange={(connectionType) => change({ connectionType })}
        disabled={disabled}
      />
      {form.connectionType === "net" ? (
        <InputText
          id="connection-socket-addr"
          label={t("connect_vumo.ip_address")}
          regex={IPV4_WITH_PORT_REGEX}
          errorMessage={t("connect_vumo.error.invalid_ip_address")}
          trim
          value={form.socketAddr}
          onChange={(socketAddr) => change({ socketAddr })}
          disabled={disabled}
        />
      ) : (
        <div className={styles.pair}>
          <Select
            id="connection-serial-port"
            label={t("connect_vumo.serial_port")}
            options={plainOptions(ports)}
            value={form.serialPort}
            onChange={(serialPort) => change({ serialPort })}
            disabled={disabled}
          />
          <Select
            id="connection-baudrate"
            label={t("connect_vumo.baudrate")}
            options={plainOptions(rates)}
            value={form.baudrate}
            onChange={(baudrate) => change({ baudrate })}
            disabled={disabled}
          />
        </div>
      )}
    </>
  );
}

function UnitFields({ form, change, disabled }: FieldsProps) {
  const { t } = useTranslation();
  return (
    <div className={styles.pair}>
      {form.connectionType === "net" && (
        <Select
          id="connection-unit-type"
          label={t("connect_vumo.unit_type")}
          options={[
            { label: t("connect_vumo.vumo_module"), value: "module" },
            { label: t("connect_vumo.central_unit"), value: "central" },
          ]}
          value={form.unitType}
          onChange={(unitType) => change({ unitType })}
          disabled={disabled}
        />
      )}
      {asksForAddress(form) && (
        <VumoAddrPicker
          id="connection-addr"
          label={t("connect_vumo.vumo_address")}
          value={form.vumoAddr}
          onChange={(vumoAddr) => change({ vumoAddr })}
          disabled={disabled}
        />
      )}
    </div>
  );
}

function Form({ level }: { level: ConnectionLevel }) {
  const { t } = useTranslation();
  const { connectionProps, setConnection } = useVumoConnectionContext();
  const serialPorts = useSerialPorts();
  const [draft, setDraft] = useState(loadForm);
  const form = connectionProps ? formOf(connectionProps.connection) : draft;
  const connection = connectionOf(form, level, serialPorts);
  const fields: FieldsProps = {
    form,
    change: (changed) => setDraft((previous) => ({ ...previous, ...changed })),
    disabled: connectionProps !== undefined,
  };

  function submit(event: SyntheticEvent) {
    event.preventDefault();
    if (connection) {
      setConnection(connection);
    }
  }

  return (
    <form onSubmit={submit}>
      <BusFields {...fields} serialPorts={serialPorts} />
      {level === "unit" && <UnitFields {...fields} />}
      <DialogButtons>
        <DialogClose variant="secondary">{t("common.button.cancel")}</DialogClose>
        {connectionProps ? (
          // The keys keep the click on one button from submitting the form through the other.
          <Button key="disconnect" onClick={() => setConnection(undefined)}>
            {t("common.button.disconnect")}
          </Button>
        ) : (
          <Button key="connect" type="submit" disabled={!connection}>
            {t("common.button.connect")}
          </Button>
        )}
      </DialogButtons>
    </form>
  );
}

export function VumoConnectionDialog() {
  const { t } = useTranslation();
  const { connectionRequested, setConnectionRequested, connectionLevel } = useVumoConnectionContext();
  return (
    <BaseDialog open={connectionRequested} onOpenChange={setConnectionRequested}>
      <DialogContent alignment="top-right" className={styles.dialog}>
        <DialogHeading>{t("connect_vumo.connect_to_vumo")}</DialogHeading>
        {connectionLevel ? (
          <Form level={connectionLevel} />
        ) : (
          <DialogDescription>{t("connect_vumo.error.unknown_connection_level")}</DialogDescription>
        )}
      </DialogContent>
    </BaseDialog>
  );
}
