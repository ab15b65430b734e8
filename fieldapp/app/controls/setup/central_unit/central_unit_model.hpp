#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// The central unit's status line and card, but for the rows of its tables.
class CentralUnitModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    /// Also while the connection is being closed.
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /// A device form has the bus.
    Q_PROPERTY(bool isBusLent READ isBusLent NOTIFY changed)
    /// The serial port opened, but neither an adapter nor a module answered there.
    Q_PROPERTY(bool nothingAnswers READ nothingAnswers NOTIFY changed)
    Q_PROPERTY(bool isReading READ isReading NOTIFY changed)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY changed)
    /// Under the card: what was found behind a serial port, or the search for the central unit's bus address.
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

    Q_PROPERTY(bool isNetwork READ isNetwork NOTIFY changed)
    /// A file of "assets/central_unit/", without its ending.
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(int pictureWidth READ pictureWidth NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
    Q_PROPERTY(bool showsConfig READ showsConfig NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)

    Q_PROPERTY(bool showsDffButton READ showsDffButton NOTIFY changed)
    Q_PROPERTY(bool dffIsOpen READ dffIsOpen NOTIFY changed)
    Q_PROPERTY(bool dffButtonIsEnabled READ dffButtonIsEnabled NOTIFY changed)
    Q_PROPERTY(QString dffButtonText READ dffButtonText NOTIFY changed)

public:
    bool isConnected() const;
    QString statusText() const;
    bool isBusLent() const;
    bool nothingAnswers() const;
    bool isReading() const;
    bool showsCard() const;
    QString notice() const;
    bool isNetwork() const;
    QString picture() const;
    int pictureWidth() const;
    QString title() const;
    QString versionText() const;
    bool showsConfig() const;
    bool canRefresh() const;
    bool showsDffButton() const;
    bool dffIsOpen() const;
    bool dffButtonIsEnabled() const;
    QString dffButtonText() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void pressDffButton();

private:
    void start() override { followVumoState(); }
};

} // namespace vumo::field
