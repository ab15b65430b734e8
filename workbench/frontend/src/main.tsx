import "./app/environment";
import { createRoot } from "react-dom/client";
import { App } from "./app/App";
import { modePages } from "./app/modePages";

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(<App pages={modePages} />);
}
