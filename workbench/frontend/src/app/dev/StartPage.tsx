import logo from "@/assets/logo.svg";
import { BaseCard } from "@/components";
import styles from "./StartPage.module.css";

export function StartPage() {
  return (
    <div className={styles.page}>
      <img src={logo} alt="VUMO Studio" className={styles.logo} />
      <BaseCard className={styles.warning}>
        <h1 className={styles.heading}>⚠ Warning!</h1>
        <p>This is a collection tools for internal development and support.</p>
        <p>The tools are in various stages of development. There may be bugs.</p>
        <p>Incorrect use can cause problems.</p>
        <p>
          Therefore, please don't use this program unless you have been directed to by support or been given
          instructions.
        </p>
      </BaseCard>
    </div>
  );
}
