#pragma once

#include <QDialog>

namespace vumo::editor {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);
};

} // namespace vumo::editor
