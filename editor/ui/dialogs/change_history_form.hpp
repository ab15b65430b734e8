#pragma once

#include <QDialog>

namespace vumo::editor {

class TUndoRedoState;

/// Lists the undo steps, newest first. A tool for looking into undo: no command opens it.
class TChangeHistoryForm : public QDialog {
public:
    TChangeHistoryForm(const TUndoRedoState& history, QWidget* owner);
};

} // namespace vumo::editor
