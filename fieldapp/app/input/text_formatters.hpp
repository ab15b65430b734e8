#pragma once

#include <QValidator>

#include <QtQml/qqmlregistration.h>

/// The edit filters of text fields. A filter takes an edit whole or refuses it whole, and never rewrites what was
/// typed or pasted into another value: a text that it takes is shown and judged as it stands.
namespace vumo::field {

/// Refuses an edit that brings a line break or another control character, which one line can neither show nor
/// hold as typed, and one that makes the text longer than `maximumLength` (0 for no limit). A paste that does not
/// fit is refused rather than cut, since what is left of it may read as another value. Every field has one.
class TextFilter : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maximumLength MEMBER maximumLength_ NOTIFY changed)

public:
    explicit TextFilter(int maximumLength = 0) : maximumLength_(maximumLength) {}

    State validate(QString& text, int& caret) const final;

protected:
    /// Only for a text that fits one line and the length.
    [[nodiscard]] virtual State shape(QString& text, int& caret) const;

private:
    int maximumLength_ = 0;
};

/// Takes only digits and dots, at most 15 of them, as many as the longest address has. Whether they make an address is
/// for the validator to say, so that a wrong address stays wrong in the field instead of turning into another. (The
/// base is named in full, or QML would not learn that it is a validator.)
class IpAddressFormatter : public vumo::field::TextFilter {
    Q_OBJECT
    QML_ELEMENT

public:
    IpAddressFormatter() : TextFilter(longestAddress) {}

private:
    static constexpr int longestAddress = 15;

    [[nodiscard]] State shape(QString& text, int& caret) const override;
};

/// Turns an article id into capitals.
class DeviceTypeFormatter : public vumo::field::TextFilter {
    Q_OBJECT
    QML_ELEMENT

private:
    [[nodiscard]] State shape(QString& text, int& caret) const override;
};

/// A valid address without its leading zeros, which other programs take for octal.
QString cleanIpAddress(const QString& text);

} // namespace vumo::field
