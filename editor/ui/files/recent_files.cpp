#include "editor/ui/files/recent_files.hpp"

#include <QFile>
#include <QMenu>

#include "editor/ui/dialogs/boxes.hpp"

namespace vumo::editor {

void MoveToTop(QStringList& files, const QString& fileName) {
    files.removeIf([&](const QString& file) { return file.compare(fileName, Qt::CaseInsensitive) == 0; });
    files.prepend(fileName);
}

TRecentFiles::TRecentFiles(QMenu& menu, std::function<void(const QString&)> onReopen) : FMenu(menu) {
    for (int slot = 0; slot < MaxCount; ++slot) {
        // The name is copied, since opening the file reorders the list.
        QObject::connect(FMenu.addAction(QString()), &QAction::triggered,
                         [this, slot, onReopen] { onReopen(FFiles.value(slot)); });
    }
    SyncReopenCaptions();
}

void TRecentFiles::AddFileNametoMRU(const QString& fileName) {
    MoveToTop(FFiles, fileName);
    FFiles = FFiles.mid(0, MaxCount);
    SyncReopenCaptions();
}

void TRecentFiles::RemoveMissingFiles() {
    FFiles.removeIf([](const QString& file) { return !QFile::exists(file); });
    SyncReopenCaptions();
}

void TRecentFiles::SyncReopenCaptions() {
    const QList<QAction*> actions = FMenu.actions();
    for (int slot = 0; slot < MaxCount; ++slot) {
        actions[slot]->setText(PlainCaption(FFiles.value(slot)));
        actions[slot]->setVisible(slot < FFiles.size());
    }
    FMenu.menuAction()->setEnabled(!FFiles.isEmpty());
}

} // namespace vumo::editor
