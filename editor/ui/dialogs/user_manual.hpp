#pragma once

#include <QString>

namespace vumo::editor {

/// Hands the manual to the desktop, whose readers have no common way to open a topic. False when none was started.
bool OpenUserManual(const QString& topic = {});

} // namespace vumo::editor
