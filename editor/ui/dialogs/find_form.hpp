#pragma once

#include <QDialog>

namespace vumo::editor {

class TDNodeVirtualStringTree;

/// Searches one view for a name. It stays open beside the main window and frees itself when closed.
class TFindReplaceForm : public QDialog {
public:
    TFindReplaceForm(QWidget* owner, TDNodeVirtualStringTree& tree);
};

} // namespace vumo::editor
