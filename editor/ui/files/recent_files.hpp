#pragma once

#include <QStringList>
#include <functional>

class QMenu;

namespace vumo::editor {

/// Puts the name first in the list, in place of any entry that differs from it only in case.
void MoveToTop(QStringList& files, const QString& fileName);

/// The files of the Reopen submenu, most recent first.
class TRecentFiles {
public:
    static constexpr int MaxCount = 10;

    TRecentFiles(QMenu& menu, std::function<void(const QString&)> onReopen);

    const QStringList& Files() const { return FFiles; }
    void AddFileNametoMRU(const QString& fileName);
    void RemoveMissingFiles();

private:
    void SyncReopenCaptions();

    QMenu& FMenu;
    QStringList FFiles;
};

} // namespace vumo::editor
