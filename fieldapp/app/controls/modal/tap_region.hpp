#pragma once

#include <QPointer>
#include <QQuickItem>

namespace vumo::field {

/// Notices a press anywhere in the window outside some items, and lets it go on to its receiver.
class TapRegion : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active MEMBER active_ WRITE setActive NOTIFY changed)
    /// What counts as inside. Null entries are skipped.
    Q_PROPERTY(QVariantList items MEMBER items_ NOTIFY changed)

public:
    void setActive(bool active);

signals:
    void changed();
    void tappedOutside();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool active_ = false;
    QVariantList items_;
    QPointer<QObject> watched_;
};

} // namespace vumo::field
