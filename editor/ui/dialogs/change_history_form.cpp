#include "editor/ui/dialogs/change_history_form.hpp"

#include <QBoxLayout>
#include <QListWidget>

#include "editor/model/context/undo.hpp"

namespace vumo::editor {

TChangeHistoryForm::TChangeHistoryForm(const TUndoRedoState& history, QWidget* owner) : QDialog(owner) {
    setWindowTitle("Ändringar");
    setModal(true);
    auto* steps = new QListWidget;
    steps->addItems(history.ViewChanges());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps);
}

} // namespace vumo::editor
