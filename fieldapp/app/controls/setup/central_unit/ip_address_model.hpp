#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// Changes the central unit's own IP address, in the place where it is shown.
class IpAddressModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY changed)
    Q_PROPERTY(bool isChanging READ isChanging NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    /// For five seconds after a refused submit, what is wrong with the text.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// The one button starts the edit, and then submits it.
    Q_PROPERTY(bool buttonIsEnabled READ buttonIsEnabled NOTIFY changed)
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip NOTIFY changed)

public:
    bool isEditing() const { return isEditing_; }
    bool isChanging() const;
    QString text() const { return text_; }
    QString error() const;
    bool buttonIsEnabled() const;
    QString buttonTooltip() const;

    void setText(const QString& text);

    Q_INVOKABLE void pressButton();
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancelEditing();

signals:
    /// The field is to take the keyboard, with its text selected from that place on.
    void editingStarted(int selectionStart);
    /// The field is to take the keyboard back.
    void refused();

private:
    void start() override;
    void startEditing();
    QString currentAddress() const;
    QString getIpAddressError() const;

    QString text_;
    bool isEditing_ = false;
    /// The error shows for as long as this runs.
    Clock::Timer errorTimer_;
};

} // namespace vumo::field
