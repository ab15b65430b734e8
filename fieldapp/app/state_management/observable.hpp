#pragma once

#include <QObject>
#include <utility>

namespace vumo::field {

/// A state of the UI thread that tells its listeners, synchronously, when it has changed.
class Observable : public QObject {
    Q_OBJECT

signals:
    void changed();

protected:
    /// Stores and notifies only when the value differs.
    template <class Field, class Value>
    void setOnChange(Field& field, Value&& value) {
        if (field != value) {
            field = std::forward<Value>(value);
            notify();
        }
    }

    virtual void notify() { emit changed(); }
};

} // namespace vumo::field
