#pragma once

#include <QStringList>
#include <functional>

namespace vumo::editor {

/// The conversation of the File menu: it knows the document's file and whether it has unsaved changes, asks before
/// they are lost, and keeps the list of used files in an ini file. The window supplies the work itself.
class TFileMenuHandler {
public:
    TFileMenuHandler() = default;
    /// Writes the list of used files.
    ~TFileMenuHandler();

    TFileMenuHandler(const TFileMenuHandler&) = delete;
    TFileMenuHandler& operator=(const TFileMenuHandler&) = delete;

    std::function<void()> OnNew;
    /// A failure must leave a new, empty document.
    std::function<bool(const QString& fileName)> OnOpen;
    std::function<bool(const QString& fileName)> OnSave;
    std::function<void(const QString& fileName)> OnNewFormCaption;
    /// Both give an empty name when cancelled.
    std::function<QString()> OpenDialog;
    std::function<QString(const QString& proposedFile)> SaveDialog;

    /// Stands for the file name of a document that has none.
    QString NewFilename;
    /// With its folder.
    QString IniFileName;
    bool IsDirty = false;

    bool IsNew() const { return FFilename.isEmpty(); }
    QString Filename() const { return IsNew() ? NewFilename : FFilename; }

    /// Reads the list of used files, then opens the file if it exists and else starts a new document.
    void Start(const QString& fileName);
    void New();
    void Open();
    void Reopen(const QString& fileName);
    bool Save();
    bool SaveAs();
    /// Whether the document may be dropped: it has no changes, or they were saved or given up just now.
    bool QuerySaveChanges();

private:
    bool OpenExisting(const QString& fileName);
    void OpenAndRemember(const QString& fileName);
    void SetFilename(const QString& fileName);
    void ReadRecentList();

    QString FFilename;
    QStringList RecentList;
    bool FStarted = false;
};

} // namespace vumo::editor
