#pragma once

#include <QString>

// The editor's folders. Each result ends with "/". Asking for one creates it; when that fails, the folder above it is
// the answer. Nothing here reports an error.
namespace vumo::editor {

QString GetExeFolder();
QString GetDocumentsFolder();
/// "AppDataDir" beside the program when it exists, which makes an installation portable; else the user's own.
QString GetAppDataRoot();
QString GetMakerFolder();
/// Holds the options and the files that a new project is made from.
QString GetAppFolder();
/// The library of damper modules.
QString GetModulesFolder();
/// The library of I/O modules.
QString GetIOModulesFolder();
/// The option ProjectFolder, as it stands, when that folder exists; else a folder among the user's documents.
QString GetProjectFolder();

/// Copies the definition files that come with the program into the user's folders, unless those there are as new.
void CopyNewerModuleFiles();

} // namespace vumo::editor
