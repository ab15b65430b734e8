import clsx from "clsx";
import * as lucide from "lucide-react";
import styles from "./Icons.module.css";

function icon(Drawing: lucide.LucideIcon, look?: string) {
  return ({ className, ...attributes }: lucide.LucideProps) => (
    <Drawing size={20} strokeWidth={1.75} className={clsx(styles.icon, look, className)} {...attributes} />
  );
}

/** Drawn in the current text colour, 20 px unless `size` says otherwise. */
export const Icons = {
  Error: icon(lucide.CircleAlert),
  Show: icon(lucide.Eye),
  Hide: icon(lucide.EyeOff),
  Delete: icon(lucide.Trash2),
  FilledCheckmark: icon(lucide.CircleCheck, styles.filled),
  CheckCircle: icon(lucide.CircleCheck),
  More: icon(lucide.EllipsisVertical),
  ExternalLink: icon(lucide.ExternalLink),
  NewProject: icon(lucide.FilePlus),
  OpenProject: icon(lucide.FolderOpen),
  Save: icon(lucide.Save),
  NewProjectScanBus: icon(lucide.Radar),
  SaveAs: icon(lucide.SaveAll),
  ReadFrom: icon(lucide.HardDriveUpload),
  WriteTo: icon(lucide.HardDriveDownload),
  ExpandRight: icon(lucide.ChevronRight),
  ExpandLeft: icon(lucide.ChevronLeft),
  ExpandUp: icon(lucide.ChevronUp),
  ExpandDown: icon(lucide.ChevronDown),
  LightCross: icon(lucide.X),
  Plus: icon(lucide.Plus),
  Undo: icon(lucide.Undo2),
  Redo: icon(lucide.Redo2),
  Warning: icon(lucide.TriangleAlert),
  Information: icon(lucide.Info),
  Menu: icon(lucide.Menu),
};
