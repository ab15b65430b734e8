#pragma once

#include <QValidator>

#include <QtQml/qqmlregistration.h>

/// The edit filters of text fields. They are validators that accept every text, after rewriting it.
namespace vumo::field {

/// Shapes an IPv4 address while it is typed: only digits and dots, and a dot wherever a part can take no more.
/// Each field needs its own.
class IpAddressFormatter : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    State validate(QString& text, int& caret) const override;

private:
    /// What the field held before this edit.
    mutable QString previous_;
};

/// Turns an article id into capitals.
class DeviceTypeFormatter : public QValidator {
    Q_OBJECT
    QML_ELEMENT

public:
    State validate(QString& text, int& caret) const override;
};

/// A valid address without its leading zeros, which other programs take for octal.
QString cleanIpAddress(const QString& text);

} // namespace vumo::field
