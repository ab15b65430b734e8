#pragma once

#include "fieldapp/app/window/view_model.hpp"

class QWindow;

namespace vumo::field {

/// What a frame would do for the window.
class WindowModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool isMaximized READ isMaximized NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    /// The version, when it is a pre-release; else nothing.
    static QString titleFor(const QString& version);

    static QString title();
    bool isMaximized() const;
    /// What the window is about to do by itself; empty when nothing.
    QString notice() const;

    Q_INVOKABLE void startMove();
    /// Takes `Qt::Edges`.
    Q_INVOKABLE void startResize(int edges);
    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximized();
    Q_INVOKABLE void close();

private:
    void start() override;

    QWindow* window_ = nullptr;
};

} // namespace vumo::field
