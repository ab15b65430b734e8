import { FormCard, Icons, Link } from "@/components";
import styles from "./ComponentPage.module.css";

const COLOURS = [
  ...["primary", "success", "warning", "error", "text", "text-muted", "disabled"],
  ...["chrome", "sunken", "background", "surface", "raised"],
];

export function Typography() {
  return (
    <FormCard title="Typography">
      <h1>Smoke control</h1>
      <h2>Fire cell 12</h2>
      <h3>Damper module 00:05</h3>
      <p>
        Body text, <strong>strong text</strong>, <code>$01F4</code> and a <Link href="https://example.com/">link</Link>
      </p>
    </FormCard>
  );
}

export function Colours() {
  return (
    <FormCard title="Colours">
      <div className={styles.samples}>
        {COLOURS.map((name) => (
          <span key={name} className={styles.sample}>
            <span className={styles.swatch} style={{ background: `var(--color-${name})` }} />
            {name}
          </span>
        ))}
      </div>
    </FormCard>
  );
}

export function IconSet() {
  return (
    <FormCard title="Icons" className={styles.wide}>
      <div className={styles.icons}>
        {Object.entries(Icons).map(([name, Icon]) => (
          <span key={name} className={styles.sample}>
            <Icon />
            {name}
          </span>
        ))}
      </div>
    </FormCard>
  );
}
