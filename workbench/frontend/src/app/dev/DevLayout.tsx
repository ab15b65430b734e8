import { Suspense } from "react";
import { useTranslation } from "react-i18next";
import { HashRouter, NavLink, Route, Routes } from "react-router";
import { Button, ErrorContainer } from "@/components";
import { ipc } from "@/shell";
import styles from "./DevLayout.module.css";
import { devPages } from "./devPages";

/** The developer window: every tool page behind one navigation. */
export function DevLayout() {
  const { t } = useTranslation();
  return (
    <HashRouter>
      <div className={styles.layout}>
        <nav className={styles.navigation}>
          {devPages.map(({ title, path }) => (
            <NavLink key={path} to={`/${path}`} className={styles.link}>
              {title}
            </NavLink>
          ))}
          <Button variant="secondary" className={styles.logs} onClick={() => ipc.open_log_dir()}>
            {t("common.button.open_logs")}
          </Button>
        </nav>
        <Routes>
          {devPages.map(({ path, Page }) => (
            <Route
              key={path}
              path={`/${path}`}
              element={
                <div key={path} className={styles.page}>
                  <ErrorContainer>
                    <Suspense>
                      <Page />
                    </Suspense>
                  </ErrorContainer>
                </div>
              }
            />
          ))}
        </Routes>
      </div>
    </HashRouter>
  );
}
