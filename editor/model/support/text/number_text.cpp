#include "editor/model/support/text/number_text.hpp"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "editor/model/support/errors.hpp"

namespace vumo::editor {
namespace {

constexpr int MillisecondsPerDay = 86'400'000;
constexpr int SignificantDigits = 15;
constexpr int SmallestFixedExponent = -4;
constexpr qsizetype MaxHexDigits = 8;
constexpr double LastDay = 2'958'465; // 9999-12-31

QDate FirstDay() {
    return {1899, 12, 30};
}

/// Takes leading blanks and a sign off the text. Returns whether the sign was "-".
bool TakeSign(QStringView& text) {
    while (text.startsWith(u' ')) {
        text = text.sliced(1);
    }
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) {
        text = text.sliced(1);
    }
    return negative;
}

template <class Number, class Format>
std::optional<Number> ParseAll(QStringView text, Format format) {
    const QByteArray bytes = text.toLatin1();
    Number value{};
    const auto [end, error] = std::from_chars(bytes.begin(), bytes.end(), value, format);
    if (error != std::errc{} || end != bytes.end()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> TryDecimalToInt(QStringView text) {
    const bool negative = TakeSign(text);
    const auto magnitude = ParseAll<std::uint32_t>(text, 10);
    if (!magnitude) {
        return std::nullopt;
    }
    const std::int64_t value = negative ? -std::int64_t{*magnitude} : std::int64_t{*magnitude};
    return std::in_range<int>(value) ? std::optional(static_cast<int>(value)) : std::nullopt;
}

std::optional<int> TryStrToInt(QStringView text) {
    QStringView digits = text;
    const bool negative = TakeSign(digits);
    for (const QStringView prefix : {u"$", u"x", u"0x"}) {
        if (!digits.startsWith(prefix, Qt::CaseInsensitive)) {
            continue;
        }
        digits = digits.sliced(prefix.size());
        const auto pattern = ParseAll<std::uint32_t>(digits, 16);
        if (!pattern || digits.size() > MaxHexDigits) {
            return std::nullopt;
        }
        return static_cast<int>(negative ? -*pattern : *pattern);
    }
    return TryDecimalToInt(text);
}

int StrToInt(const QString& text) {
    const auto value = TryStrToInt(text);
    if (!value) {
        throw EConvertError(QString("'%1' is not a valid integer value").arg(text));
    }
    return *value;
}

int StrToIntOrZero(QStringView text) {
    return TryStrToInt(text).value_or(0);
}

std::optional<double> TryStrToFloat(QStringView text) {
    text = text.trimmed();
    const bool negative = TakeSign(text);
    const auto magnitude = ParseAll<double>(text, std::chars_format::general);
    if (!magnitude || !std::isfinite(*magnitude) || std::signbit(*magnitude)) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

QString FloatToStr(double value) {
    if (value == 0) {
        return "0";
    }
    const QString scientific = QString::number(value, 'e', SignificantDigits - 1);
    const int exponent = scientific.section(u'e', 1).toInt();
    if (exponent >= SmallestFixedExponent && exponent < SignificantDigits) {
        return QString::number(value, 'g', SignificantDigits);
    }
    QString mantissa = scientific.section(u'e', 0, 0);
    while (mantissa.endsWith(u'0')) {
        mantissa.chop(1);
    }
    if (mantissa.endsWith(u'.')) {
        mantissa.chop(1);
    }
    return mantissa + (exponent < 0 ? "E-" : "E") + QString::number(std::abs(exponent)).rightJustified(3, u'0');
}

QTime TimeOf(TDateTime value) {
    const double fraction = std::abs(value - std::trunc(value));
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::lround(fraction * MillisecondsPerDay)) %
                                           MillisecondsPerDay);
}

QDateTime ToQDateTime(TDateTime value) {
    const auto days = static_cast<qint64>(std::clamp(value, 0.0, LastDay));
    return {FirstDay().addDays(days), TimeOf(value), Qt::UTC};
}

TDateTime ToDateTime(QTime time) {
    return static_cast<double>(time.msecsSinceStartOfDay()) / MillisecondsPerDay;
}

TDateTime ToDateTime(const QDateTime& value) {
    return static_cast<double>(FirstDay().daysTo(value.date())) + ToDateTime(value.time());
}

} // namespace vumo::editor
