#pragma once

#include <QString>
#include <vector>

namespace vumo::editor {

class TDNodeClass;

/// What menus and the import need to know of a module definition file.
struct TModuleFile {
    QString Path;
    QString Hint;
    QString ProductName;
};

/// The definition files in the folder whose top node is of the required module class, by file name. A file is read,
/// and any fault in it reported, only when it is new or has changed.
std::vector<TModuleFile> ListModuleFiles(const QString& folder, const TDNodeClass& required);

/// Starts the name of an action that adds a module; the path of its definition file follows.
inline constexpr QLatin1String ModuleActionPrefix("Module:");

} // namespace vumo::editor
