#pragma once

#include <QStringList>

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

class ConnectionFormState;

/// The form that opens and closes the bus connection. Its entries live in `ConnectionFormState`.
class ConnectionFormModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isNet READ isNet WRITE setIsNet NOTIFY changed)
    /// A connection is being opened, is open or is being closed: the entries cannot be changed.
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)

    Q_PROPERTY(QString ipAddress READ ipAddress WRITE setIpAddress NOTIFY changed)
    Q_PROPERTY(QString ipHelpText MEMBER ipHelpText_ CONSTANT)
    Q_PROPERTY(QString ipError READ ipError NOTIFY ipErrorChanged)
    Q_PROPERTY(QStringList savedIpAddresses READ savedIpAddresses NOTIFY changed)
    Q_PROPERTY(bool showsPort READ showsPort NOTIFY changed)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY changed)
    Q_PROPERTY(QString portError READ portError NOTIFY changed)

    Q_PROPERTY(QString serialPort READ serialPort WRITE setSerialPort NOTIFY changed)
    Q_PROPERTY(int baudrate READ baudrate WRITE setBaudrate NOTIFY changed)
    Q_PROPERTY(QList<int> baudrates READ baudrates CONSTANT)

    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonIsFilled READ buttonIsFilled NOTIFY changed)
    Q_PROPERTY(bool buttonIsEnabled READ buttonIsEnabled NOTIFY changed)
    /// What keeps the form from connecting, a message to a line.
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip NOTIFY changed)

public:
    bool isNet() const;
    bool isBusy() const;
    QString ipAddress() const;
    QString ipError() const;
    QStringList savedIpAddresses() const;
    bool showsPort() const;
    QString port() const;
    QString portError() const;
    QString serialPort() const;
    int baudrate() const;
    static QList<int> baudrates();
    QString buttonText() const;
    bool buttonIsFilled() const;
    bool buttonIsEnabled() const;
    QString buttonTooltip() const;

    void setIsNet(bool value);
    void setIpAddress(const QString& text);
    void setPort(const QString& text);
    void setSerialPort(const QString& name);
    void setBaudrate(int rate);

    /// A newly typed address is judged only once the user has left its field.
    Q_INVOKABLE void leaveIpField();
    Q_INVOKABLE void connectIfValid();
    Q_INVOKABLE void pressButton();

signals:
    /// Of its own, because the field is also left in the course of `changed`, when connecting disables it.
    void ipErrorChanged();

private:
    void start() override;
    ConnectionFormState& form() const;

    QString ipHelpText_;
    bool shouldShowIpError_ = false;
};

} // namespace vumo::field
