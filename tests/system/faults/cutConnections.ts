import { programPath, run, type Studio } from "../../../workbench/frontend/tests/support";

/**
 * Shuts down every connection that the workbench's bus server has accepted, as if that server alone had died: the
 * page in the workbench's own window stays, and so sees the fault. See tools/cut_connections.cpp for the rights that
 * this needs.
 */
export function cutServerConnections(studio: Studio): Promise<unknown> {
  const port = studio.serverAddress.split(":")[1] ?? "";
  return run(programPath("vumo-cut-connections"), [String(studio.program.pid), port]);
}
