#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Which screen is shown, and whether it has a bus to work on.
class NavigationModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// The name of its route.
    Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY changed)
    Q_PROPERTY(bool isBusAvailable READ isBusAvailable NOTIFY changed)

public:
    QString currentScreen() const;
    bool isBusAvailable() const;

private:
    void start() override;
};

} // namespace vumo::field
