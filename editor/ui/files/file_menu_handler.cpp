#include "editor/ui/files/file_menu_handler.hpp"

#include <QFileInfo>
#include <QSettings>

#include "editor/model/host.hpp"
#include "editor/model/support/files.hpp"
#include "editor/ui/dialogs/boxes.hpp"
#include "editor/ui/files/recent_files.hpp"

namespace vumo::editor {
namespace {

QString RecentKey(qsizetype index) {
    return QString("RecentFiles/File%1").arg(index);
}

bool FileExists(const QString& fileName) {
    return QFileInfo(fileName).isFile();
}

} // namespace

TFileMenuHandler::~TFileMenuHandler() {
    if (!FStarted) {
        return;
    }
    QSettings ini(IniFileName, QSettings::IniFormat);
    ini.remove("RecentFiles");
    for (qsizetype index = 0; index < RecentList.size(); ++index) {
        ini.setValue(RecentKey(index), RecentList[index]);
    }
}

void TFileMenuHandler::ReadRecentList() {
    const QSettings ini(IniFileName, QSettings::IniFormat);
    for (int index = 0; ini.contains(RecentKey(index)); ++index) {
        if (const QString file = ini.value(RecentKey(index)).toString(); FileExists(file)) {
            RecentList += file;
        }
    }
}

void TFileMenuHandler::Start(const QString& fileName) {
    ReadRecentList();
    FStarted = true;
    if (FileExists(fileName)) {
        OpenAndRemember(QFileInfo(fileName).absoluteFilePath());
    } else {
        New();
    }
}

void TFileMenuHandler::New() {
    if (QuerySaveChanges()) {
        OnNew();
        SetFilename({});
    }
}

void TFileMenuHandler::Open() {
    if (const QString fileName = QuerySaveChanges() ? OpenDialog() : QString(); !fileName.isEmpty()) {
        OpenAndRemember(fileName);
    }
}

void TFileMenuHandler::Reopen(const QString& fileName) {
    if (QuerySaveChanges()) {
        OpenExisting(fileName);
    }
}

void TFileMenuHandler::OpenAndRemember(const QString& fileName) {
    if (OpenExisting(fileName)) {
        MoveToTop(RecentList, fileName);
    }
}

bool TFileMenuHandler::OpenExisting(const QString& fileName) {
    if (!FileExists(fileName)) {
        ShowBox(QString("File %1 not found.").arg(fileName), {}, QMessageBox::Critical);
        return false;
    }
    const bool opened = OnOpen(fileName);
    // The previous document is gone either way, so its name must not stay for the next Save to write over.
    SetFilename(opened ? fileName : QString());
    return opened;
}

bool TFileMenuHandler::Save() {
    if (IsNew()) {
        return SaveAs();
    }
    if (!OnSave(FFilename)) {
        return false;
    }
    IsDirty = false;
    return true;
}

bool TFileMenuHandler::SaveAs() {
    const QString fileName = SaveDialog(FFilename);
    if (fileName.isEmpty()) {
        return false;
    }
    const QString question = QString("File %1 already exists. Overwrite?").arg(ExtractFileName(fileName));
    if (FileExists(fileName) && !Host().Ask(question, "Save As...", TQuestionButtons::YesNo)) {
        return false;
    }
    if (!OnSave(fileName)) {
        return false;
    }
    SetFilename(fileName);
    MoveToTop(RecentList, fileName);
    return true;
}

bool TFileMenuHandler::QuerySaveChanges() {
    if (!IsDirty) {
        return true;
    }
    const auto answer = ShowBox(QString("File %1 has been changed. Save?").arg(FFilename), "Save changes",
                                QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && Save());
}

void TFileMenuHandler::SetFilename(const QString& fileName) {
    FFilename = fileName;
    IsDirty = false;
    OnNewFormCaption(Filename());
}

} // namespace vumo::editor
