#include "fieldapp/app/input/text_formatters.hpp"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace vumo::field {
namespace {

constexpr int maxLength = 15;
constexpr int maxDots = 3;

QString digitsAndDots(QString text) {
    static const QRegularExpression others("[^0-9.]");
    return text.remove(others);
}

bool fitsOnePart(const QString& digits) {
    return digits.size() <= 3 && digits.toInt() <= 255;
}

QString withDots(const QString& text) {
    QString shaped;
    QString part;
    for (const QChar typed : text) {
        const bool canOpenPart = shaped.count('.') < maxDots;
        if (typed == '.') {
            if (canOpenPart) {
                shaped += typed;
                part.clear();
            }
            continue;
        }
        part += typed;
        if (fitsOnePart(part)) {
            shaped += typed;
        } else if (canOpenPart) {
            shaped += QString('.') + typed;
            part = typed;
        }
    }
    return shaped;
}

} // namespace

QValidator::State IpAddressFormatter::validate(QString& text, int& caret) const {
    caret = static_cast<int>(digitsAndDots(text.left(caret)).size());
    text = digitsAndDots(text);

    if (const auto excess = static_cast<int>(text.size()) - maxLength; excess > 0) {
        const bool wasFull = previous_.size() == maxLength;
        text = wasFull ? previous_ : text.left(maxLength);
        caret = std::clamp(wasFull ? caret - excess : caret, 0, maxLength);
    }
    // A deletion that ends at the start passes as it is.
    if (const QString shaped = withDots(text).left(maxLength); caret > 0 && shaped != text) {
        text = shaped;
        caret = static_cast<int>(text.size());
    }
    previous_ = text;
    return Acceptable;
}

QValidator::State DeviceTypeFormatter::validate(QString& text, int&) const {
    text = text.toUpper();
    return Acceptable;
}

QString cleanIpAddress(const QString& text) {
    QStringList parts = text.split('.');
    for (QString& part : parts) {
        part = QString::number(part.toInt());
    }
    return parts.join('.');
}

} // namespace vumo::field
