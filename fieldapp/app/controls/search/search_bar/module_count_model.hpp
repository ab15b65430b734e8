#pragma once

#include <QStringList>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// What is learnt by going through all search results. A burst of changes makes it go through them once.
class ModuleCountModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// A table of four columns, row by row: the titles, the bus, and the configuration if it is known.
    Q_PROPERTY(QStringList cells READ cells NOTIFY changed)
    /// Some damper module would stay open if the bus fell silent.
    Q_PROPERTY(bool hasDamperWithoutWatchdog READ hasDamperWithoutWatchdog NOTIFY changed)

public:
    QStringList cells() const { return cells_; }
    bool hasDamperWithoutWatchdog() const { return hasDamperWithoutWatchdog_; }

private:
    void start() override;
    void count();

    QStringList cells_;
    bool hasDamperWithoutWatchdog_ = false;
    bool isCountDue_ = false;
};

} // namespace vumo::field
