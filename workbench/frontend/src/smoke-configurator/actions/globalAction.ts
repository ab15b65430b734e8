import type { ConfigType } from "@/smoke-project/image";
import type { Project } from "@/smoke-project/model";
import type { VumoBusConnection } from "@/vumo/client";
import type { BusConnectionProps, CommunicationError } from "@/vumo/types";
import type { WriteWent } from "./centralUnit";

export type Note = { key: string; message: string };

export type ReadState =
  | { step: "ongoing" }
  | { step: "success"; project: Project; notes: Note[]; onImport: () => void; configType: ConfigType | undefined }
  | { step: "failure"; notes: Note[] };

export type WriteState =
  | { step: "confirm"; onConfirm: () => void; onCancel: () => void; socketAddr: string }
  | { step: "ongoing"; progress: number }
  | {
      step: "writeFailure";
      error: CommunicationError;
      /** The bus that the write went over, which names the error: the window may be on another by now. */
      bus: BusConnectionProps;
      went: WriteWent;
      onRetry: () => void;
      onCancel: () => void;
    }
  /** Nothing was written; a try that the unit's check stopped may be made again, and checks it again. */
  | { step: "beforeWritefailure"; error: string; onRetry?: () => void }
  | { step: "success" };

export type OpenState = { step: "error"; notes: Note[] } | { step: "warning"; notes: Note[]; onOpen: () => void };

export type ScanState = { busConnection: VumoBusConnection; defaultPin: string; onImport: (project: Project) => void };

/** The action that runs on the project as a whole, and what its dialog shows. */
export type GlobalAction =
  | { type: "none"; state: undefined }
  | { type: "readProject"; state: ReadState }
  | { type: "writeProject"; state: WriteState }
  | { type: "openFile"; state: OpenState }
  | { type: "scan"; state: ScanState };
