// What must be in place before any other module loads.

import "@/components/theme.css";
import "@/i18n";
import * as z from "zod";
import { nativeWindow } from "@/shell";
import { mayClose } from "@/window-chrome/closingGuard";
import { setupLogging } from "./logging";

setupLogging();
nativeWindow.guardClose(mayClose);

// The content security policy forbids generated code.
z.config({ jitless: true });
