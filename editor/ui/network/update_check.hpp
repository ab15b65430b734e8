#pragma once

#include <chrono>

namespace vumo::editor {

/// Asks the server of the product setting EditorUpdateHost for the newest version, and offers the maker's web page
/// when that is not this one. It waits for the answer, and the main window with it. A failure is one warning in the
/// log.
void CheckForUpdate(std::chrono::seconds patience = std::chrono::seconds(5));

} // namespace vumo::editor
