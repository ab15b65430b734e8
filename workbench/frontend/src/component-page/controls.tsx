import { useState } from "react";
import { IPV4_WITH_PORT_REGEX, range } from "@/common/utils";
import {
  BareCheckbox,
  BareRadio,
  BingoContainer,
  BingoNumber,
  Button,
  ButtonClose,
  ButtonGroup,
  ButtonOpenFile,
  Checkbox,
  FirecellPicker,
  FormCard,
  HFlex,
  Icons,
  Input,
  InputText,
  NumberPicker,
  Radio,
  RadioImage,
  Select,
  ToggleSwitch,
  VumoAddrPicker,
} from "@/components";
import { devicePictures } from "@/vumo/devicePictures";
import type { VumoAddr } from "@/vumo/types";
import styles from "./ComponentPage.module.css";

const optionsOf = (...labels: string[]) => labels.map((label) => ({ label, value: label }));

const PERIODS = optionsOf("Daily", "Weekly", "Monthly");
const DAYS = optionsOf("Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday");
const NUMBERS = range(20).map((index) => index + 1);
const UNLUCKY = 13;

export function Buttons() {
  const [period, setPeriod] = useState("Weekly");
  const [file, setFile] = useState<File>();
  return (
    <FormCard title="Buttons">
      <HFlex>
        <Button>Primary</Button>
        <Button variant="secondary">Secondary</Button>
        <Button variant="delete">
          <Icons.Delete size={16} />
          Delete
        </Button>
      </HFlex>
      <HFlex>
        <Button disabled>Disabled</Button>
        <ButtonOpenFile variant="secondary" onOpen={setFile}>
          {file?.name ?? "Open file"}
        </ButtonOpenFile>
        <ButtonClose />
      </HFlex>
      <HFlex>
        <ButtonGroup options={PERIODS} value={period} onChange={setPeriod} />
        <ButtonGroup options={PERIODS} value={period} onChange={setPeriod} disabled />
      </HFlex>
    </FormCard>
  );
}

export function Choices() {
  return (
    <FormCard title="Choices">
      <HFlex>
        <Checkbox defaultChecked>Checkbox</Checkbox>
        <Checkbox disabled>Disabled</Checkbox>
        <BareCheckbox aria-label="Bare checkbox" defaultChecked currentColorOnChecked />
        <ToggleSwitch defaultChecked>Switch</ToggleSwitch>
      </HFlex>
      <HFlex>
        <Radio name="position" defaultChecked>
          Open
        </Radio>
        <Radio name="position">Closed</Radio>
        <BareRadio name="position" aria-label="Bare radio button" currentColorOnChecked />
      </HFlex>
      <HFlex>
        {(["VR2", "KV3"] as const).map((device) => (
          <RadioImage key={device} name="device" title={device} defaultChecked={device === "VR2"}>
            <img src={devicePictures[device]} alt="" width={88} height={66} />
          </RadioImage>
        ))}
      </HFlex>
    </FormCard>
  );
}

export function Fields() {
  const [day, setDay] = useState<string>();
  return (
    <FormCard title="Fields">
      <div className={styles.fields}>
        <InputText label="Name" maxLength={16} trim />
        <InputText label="IP-address" value="10.0.0" regex={IPV4_WITH_PORT_REGEX} errorMessage="Invalid IP-address" />
        <InputText label="Description" value="Stairwell, north wing" warningMessage="Will be shortened" />
        <InputText label="Disabled" value="Read only" disabled />
        <Select id="sample-day" label="Day" options={DAYS} value={day} onChange={setDay} />
        <Select label="Disabled" options={DAYS} value="Monday" onChange={setDay} disabled />
        <Input placeholder="Bare input" />
        <Input aria-label="Bare input with an error" defaultValue="With an error" error />
      </div>
    </FormCard>
  );
}

export function Pickers() {
  const [addr, setAddr] = useState<Partial<VumoAddr>>({ group: 0, station: 5 });
  const [number, setNumber] = useState<number | undefined>(7);
  const [firecells, setFirecells] = useState([1, 2, 3, 5]);
  return (
    <FormCard title="Pickers">
      <VumoAddrPicker id="sample-addr" label="VUMO address" value={addr} onChange={setAddr} compact />
      <FirecellPicker id="sample-firecells" value={firecells} onSelect={setFirecells} disabledFirecells={[99]} />
      <NumberPicker
        mode="single"
        value={number}
        onSelect={setNumber}
        options={NUMBERS}
        disabledOptions={new Set([UNLUCKY])}
      />
      <BingoContainer>
        {NUMBERS.map((each) => (
          <BingoNumber
            key={each}
            selected={each === number}
            disabled={each === UNLUCKY}
            onClick={() => setNumber(each)}
          >
            {each}
          </BingoNumber>
        ))}
      </BingoContainer>
    </FormCard>
  );
}
