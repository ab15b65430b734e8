#pragma once

#include <QDialog>

namespace vumo::editor {

class TDNode;
struct TLogItem;

/// The window "Messages". Closing only hides it.
class TLogForm : public QDialog {
public:
    explicit TLogForm(QWidget* owner);
};

/// The report on one unexpected error. It frees itself when closed.
class TLogDetailsForm : public QDialog {
public:
    TLogDetailsForm(QWidget* owner, const TLogItem& item, const TDNode* component);
};

/// Shows the main window's one TLogForm, without waiting for it.
void ShowMessagesWindow();

} // namespace vumo::editor
