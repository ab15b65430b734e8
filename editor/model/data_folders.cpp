#include "editor/model/data_folders.hpp"

#include <QDateTime>
#include <QDir>

#include "editor/model/host.hpp"
#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"

namespace vumo::editor {
namespace {

QString FolderText(const std::filesystem::path& folder) {
    const QString text = QString::fromStdString(folder.string());
    return text.endsWith(u'/') ? text : text + u'/';
}

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

bool MakeFolder(const QString& path) {
    return platform::create_folder(path.toStdString()) && IsFolder(path);
}

QString SubFolder(const QString& parent, const QString& name) {
    return MakeFolder(parent + name) ? parent + name + u'/' : parent;
}

void CopyNewerFiles(const QString& sourceFolder, const QString& targetFolder) {
    for (const QFileInfo& source : QDir(sourceFolder).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QFileInfo target(targetFolder + source.fileName());
        if (target.exists() && source.lastModified() <= target.lastModified()) {
            continue;
        }
        const auto bytes = platform::read_file(source.filesystemFilePath());
        if (bytes && platform::save_file(target.filesystemFilePath(), *bytes)) {
            // The copy keeps the original's time, or a later release that was built before today would count as older.
            QFile copy(target.filePath());
            if (copy.open(QIODevice::Append)) {
                copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
            }
        }
    }
}

} // namespace

QString GetExeFolder() {
    return FolderText(platform::program_folder());
}

QString GetDocumentsFolder() {
    return FolderText(platform::documents_folder());
}

QString GetAppDataRoot() {
    const QString portable = GetExeFolder() + "AppDataDir/";
    return IsFolder(portable) ? portable : FolderText(platform::data_folder());
}

QString GetMakerFolder() {
    return SubFolder(GetAppDataRoot(), "VUMO");
}

QString GetAppFolder() {
    return SubFolder(GetMakerFolder(), "Smoke Control");
}

QString GetModulesFolder() {
    return SubFolder(GetAppFolder(), "Modules");
}

QString GetIOModulesFolder() {
    return SubFolder(GetModulesFolder(), "IO");
}

QString GetProjectFolder() {
    if (IsFolder(Options().ProjectFolder)) {
        return Options().ProjectFolder;
    }
    const QString folder = GetDocumentsFolder() + "VUMO Smoke Control/";
    if (MakeFolder(folder)) {
        return folder;
    }
    MakeFolder(GetAppDataRoot());
    return GetAppDataRoot();
}

void CopyNewerModuleFiles() {
    const QString shipped = FolderText(platform::program_data_folder());
    CopyNewerFiles(shipped + "Config", GetAppFolder());
    CopyNewerFiles(shipped + "Modules", GetModulesFolder());
    CopyNewerFiles(shipped + "Modules/IO", GetIOModulesFolder());
}

} // namespace vumo::editor
