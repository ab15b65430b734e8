#pragma once

#include <QDialog>

#include "editor/ui/inspector/property_access.hpp"

namespace vumo::editor {

class TObjectInspector;

/// The window "Properties". It edits the live node, and puts it back unless it is closed with "Save".
class TInspectorForm : public QDialog {
public:
    TInspectorForm(QWidget* owner, TDNode& component);

    TObjectInspector* const ObjectInspector;

    void done(int result) override;

private:
    TPropertyBackup FBackup;
};

} // namespace vumo::editor
