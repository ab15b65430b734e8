#pragma once

#include <QDialog>

namespace vumo::editor {

class TDNode;

/// The dialog "Export". It stays open until a table has been written or the user gives up.
class TExportForm : public QDialog {
public:
    TExportForm(QWidget* owner, const TDNode& rootComp);
};

} // namespace vumo::editor
