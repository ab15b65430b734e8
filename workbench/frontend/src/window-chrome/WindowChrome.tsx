import { createContext, type ReactNode, useEffect, useMemo, useState } from "react";
import { useRequiredContext } from "@/common/useRequiredContext";
import { nativeWindow, type WindowIcon } from "@/shell";
import { ResizeHandles } from "./ResizeHandles";
import { TitleBar } from "./TitleBar";
import { WindowButtons } from "./WindowButtons";
import styles from "./WindowChrome.module.css";

const DEFAULT_TITLE = "VUMO Studio";

type WindowChromeControls = {
  setTitle: (title: string) => void;
  setIcon: (icon: WindowIcon) => void;
  /** The request passes the closing guard. */
  closeWindow: () => void;
  /** While false, there is no close button and the window manager cannot close the window. */
  setWindowClosable: (closable: boolean) => void;
};

const WindowChromeContext = createContext<WindowChromeControls | undefined>(undefined);

export function useWindowChromeContext(): WindowChromeControls {
  return useRequiredContext(WindowChromeContext, "WindowChromeContext");
}

/** For work that must not be cut short by closing the window. */
export function useWindowKeptOpen(keptOpen: boolean): void {
  const { setWindowClosable } = useWindowChromeContext();
  useEffect(() => {
    setWindowClosable(!keptOpen);
    return () => setWindowClosable(true);
  }, [keptOpen, setWindowClosable]);
}

/** Sets the native icon, and gives its picture once that has been loaded. */
function useIconPicture(icon: WindowIcon): string | undefined {
  const [picture, setPicture] = useState<string>();
  useEffect(() => {
    let wanted = true;
    nativeWindow
      .setIcon(icon)
      .catch(() => undefined)
      .then((loaded) => wanted && setPicture(loaded));
    return () => {
      wanted = false;
    };
  }, [icon]);
  return picture;
}

function useWindowShape() {
  const [resizable, setResizable] = useState(false);
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    const askMaximized = () => nativeWindow.isMaximized().then(setMaximized);
    nativeWindow.isResizable().then(setResizable);
    askMaximized();
    return nativeWindow.onResized(askMaximized);
  }, []);
  return { resizable, maximized };
}

type WindowChromeProps = {
  /** Controls for the title bar, left of the window buttons. */
  tools?: ReactNode;
  children?: ReactNode;
};

/** The frame that the native window lacks: title bar, window buttons and resize handles. */
export function WindowChrome({ tools, children }: WindowChromeProps) {
  const [title, setTitle] = useState(DEFAULT_TITLE);
  const [icon, setIcon] = useState<WindowIcon>("default");
  const [closable, setWindowClosable] = useState(true);
  const picture = useIconPicture(icon);
  const { resizable, maximized } = useWindowShape();
  const controls = useMemo(() => ({ setTitle, setIcon, setWindowClosable, closeWindow: nativeWindow.close }), []);

  useEffect(() => {
    document.title = title;
    nativeWindow.setTitle(title);
  }, [title]);

  useEffect(() => {
    nativeWindow.setClosable(closable);
  }, [closable]);

  return (
    <WindowChromeContext value={controls}>
      <div className={styles.window} data-maximized={maximized}>
        <TitleBar title={title} picture={picture}>
          <div className={styles.tools}>{tools}</div>
          <WindowButtons resizable={resizable} maximized={maximized} closable={closable} />
        </TitleBar>
        <main className={styles.content}>{children}</main>
        {resizable && !maximized && <ResizeHandles />}
      </div>
    </WindowChromeContext>
  );
}
