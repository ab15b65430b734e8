import { Component, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { useProductSettings } from "@/common/useProductSettings";
import { RichText } from "@/i18n/RichText";
import { nativeWindow } from "@/shell";
import { Button } from "../buttons/Button";
import { Link } from "../buttons/Link";
import { Icons } from "../Icons";
import styles from "./ErrorContainer.module.css";

function Contact({ scheme, address }: { scheme: "mailto" | "tel"; address: string }) {
  return (
    <Link href={`${scheme}:${address.replaceAll(" ", "")}`} icon={false}>
      {address}
    </Link>
  );
}

function ErrorScreen({ error }: { error: unknown }) {
  const { t } = useTranslation();
  const product = useProductSettings();
  return (
    <div className={styles.screen} role="alert">
      <h1 className={styles.heading}>
        <Icons.Error size={28} />
        {t("common.error.something_went_wrong")}
      </h1>
      {product && (
        <div className={styles.contacts}>
          <RichText
            textKey="error_boundary.message"
            components={{
              email: <Contact scheme="mailto" address={product.supportEmail} />,
              phone: <Contact scheme="tel" address={product.supportPhone} />,
            }}
          />
        </div>
      )}
      <pre className={styles.details}>
        {product && <div>v.{product.version}</div>}
        <strong>
          {t("common.error.error_message")}: {error instanceof Error ? error.message : String(error)}
        </strong>
        {error instanceof Error && <div>{error.stack}</div>}
      </pre>
      <Button variant="secondary" onClick={() => nativeWindow.close()}>
        {t("common.button.close_window")}
      </Button>
    </div>
  );
}

type Failure = { error: unknown };

/** Shows its children, or the error screen once showing them has failed. */
export class ErrorContainer extends Component<{ children?: ReactNode }, { failure?: Failure }> {
  override state: { failure?: Failure } = {};

  static getDerivedStateFromError(error: unknown) {
    return { failure: { error } };
  }

  override render() {
    return this.state.failure ? <ErrorScreen error={this.state.failure.error} /> : this.props.children;
  }
}
