#include "fieldapp/app/input/text_formatters.hpp"

#include <QStringList>
#include <algorithm>

namespace vumo::field {
namespace {

bool fitsOneLine(const QString& text) {
    return std::ranges::none_of(text, [](QChar character) {
        return character.category() == QChar::Other_Control || character == QChar::LineSeparator ||
               character == QChar::ParagraphSeparator;
    });
}

} // namespace

QValidator::State TextFilter::validate(QString& text, int& caret) const {
    if (!fitsOneLine(text) || (maximumLength_ > 0 && text.size() > maximumLength_)) {
        return Invalid;
    }
    return shape(text, caret);
}

QValidator::State TextFilter::shape(QString&, int&) const {
    return Acceptable;
}

QValidator::State IpAddressFormatter::shape(QString& text, int&) const {
    const bool isDigitsAndDots = std::ranges::all_of(text, [](QChar c) { return c == '.' || (c >= '0' && c <= '9'); });
    return isDigitsAndDots ? Acceptable : Invalid;
}

QValidator::State DeviceTypeFormatter::shape(QString& text, int&) const {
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
