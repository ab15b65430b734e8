#pragma once

#include <QDialog>

namespace vumo::editor {

class TDNode;

/// Lists the documented properties of a node's class, and puts the list on the clipboard.
class TDisplayPropertiesForm : public QDialog {
public:
    TDisplayPropertiesForm(QWidget* owner, const TDNode& component);
};

} // namespace vumo::editor
