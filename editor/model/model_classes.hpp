#pragma once

namespace vumo::editor {

/// Lets documents name every node class of the model. A program calls it once before it reads any.
void RegisterModelClasses();

} // namespace vumo::editor
