import { useGlobalActionStore } from "../actions";
import { ModuleScanningDialog } from "../scan/ModuleScanningDialog";
import { OpenDialog } from "./OpenDialog";
import { ReadDialog } from "./ReadDialog";
import { WriteDialog } from "./WriteDialog";

/** The only view that follows a running action, so its progress redraws nothing else. */
export function GlobalActionDialog() {
  const action = useGlobalActionStore();
  switch (action.type) {
    case "none":
      return null;
    case "readProject":
      return <ReadDialog state={action.state} />;
    case "writeProject":
      return <WriteDialog state={action.state} />;
    case "openFile":
      return <OpenDialog state={action.state} />;
    case "scan":
      return <ModuleScanningDialog {...action.state} />;
  }
}
