#pragma once

#include <QString>
#include <optional>

class QDateTime;
class QTime;

// Numbers and times as documents hold them. Nothing here depends on the locale.
namespace vumo::editor {

/// Signed decimal, or up to eight hexadecimal digits after "$", "x" or "0x", taken as a 32-bit pattern.
std::optional<int> TryStrToInt(QStringView text);
/// Signed decimal only.
std::optional<int> TryDecimalToInt(QStringView text);
/// Throws EConvertError.
int StrToInt(const QString& text);
int StrToIntOrZero(QStringView text);

/// A finite decimal number with "." as its separator and an optional exponent.
std::optional<double> TryStrToFloat(QStringView text);
/// 15 significant digits: "0.5", "1.5E020", "1E-005".
QString FloatToStr(double value);

/// Days since 1899-12-30, with the time of day as the fraction.
using TDateTime = double;

/// Rounds to the millisecond first: a stored 08:30 is a hair less than that.
QTime TimeOf(TDateTime value);
QDateTime ToQDateTime(TDateTime value);
TDateTime ToDateTime(QTime time);
TDateTime ToDateTime(const QDateTime& value);

} // namespace vumo::editor
