#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The topmost of the open error dialogs.
class ErrorDialogModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    bool isOpen() const;
    QString title() const;
    QString text() const;

    /// Uncovers the one before it.
    Q_INVOKABLE void close();

private:
    void start() override;
};

} // namespace vumo::field
