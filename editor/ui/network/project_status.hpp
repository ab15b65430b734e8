#pragma once

#include "editor/ui/network/status_server.hpp"

namespace vumo::editor {

class TDNodeContext;

/// Serves the JSON text of the project's component "OUT1" on the port of the product setting EditorStatusPort. The
/// context must outlive the server. Null, after the exception report, when the port cannot be had.
std::unique_ptr<TStatusServer> StartStatusServer(const TDNodeContext& context);

} // namespace vumo::editor
