#pragma once

#include <QStringList>
#include <functional>

#include "editor/model/control/modules.hpp"

// Generating a configuration never stops early. Each problem becomes a line, and the start of the line says how grave
// it is.
namespace vumo::editor {

inline constexpr QLatin1String ErrorPrefix("(E) ");
inline constexpr QLatin1String WarningPrefix("(W) ");

/// Logs the error and adds its line, which keeps the configuration from being downloaded.
void ReportError(const TDNode& node, const QString& text, QStringList& messages);
/// Logs the warning and adds its line, which the check counts but which lets the download go on.
void ReportWarning(const TDNode& node, const QString& text, QStringList& messages);

/// Runs the step that puts `node` into the image. An EModelError from it is reported as an error.
void CompileNode(const TDNode& node, QStringList& messages, const std::function<void()>& step);

/// Both throw EModelError for a number that the image cannot hold: cut to size, it would name something else.
void CheckAddress(TModuleAddress address);
void CheckParameter(int parameter);

} // namespace vumo::editor
