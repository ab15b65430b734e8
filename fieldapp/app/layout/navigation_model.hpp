#pragma once

#include <QUrl>
#include <string_view>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Which screen is shown, and whether it has a bus to work on.
class NavigationModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// The page that shows the current screen.
    Q_PROPERTY(QUrl page READ page NOTIFY changed)
    Q_PROPERTY(bool isBusAvailable READ isBusAvailable NOTIFY changed)

public:
    QUrl page() const;
    bool isBusAvailable() const;

    /// Throws for a name that is no screen's: only a programming error can give one.
    static QUrl pageOf(std::string_view route);

private:
    void start() override;
};

} // namespace vumo::field
