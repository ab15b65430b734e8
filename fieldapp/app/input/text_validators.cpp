#include "fieldapp/app/input/text_validators.hpp"

#include <QRegularExpression>
#include <algorithm>
#include <span>

#include "fieldapp/app/input/connection_validators.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

constexpr int articleIdLength = 3;

QString unless(bool isValid, const char* message) {
    return isValid ? QString() : message;
}

bool isAmong(int part, std::span<const int> parts) {
    return std::ranges::count(parts, part) > 0;
}

} // namespace

QString ipAddressValidator(const QString& text) {
    return unless(isValidIpAddress(text.toStdString()), "* Invalid IP(v4) address");
}

QString portValidator(const QString& text) {
    return unless(isValidPort(text.toStdString()), "* Invalid port");
}

QString serialPortValidator(const QString& text) {
    return unless(isValidSerialPort(text.toStdString()), "* Invalid serial port");
}

QString deviceTypeValidator(const QString& text) {
    if (text.size() != articleIdLength) {
        return QString("* Too %1 (%2/3)").arg(text.size() < articleIdLength ? "short" : "long").arg(text.size());
    }
    static const QRegularExpression articleId("[A-Z][A-Z0-9]{2}");
    return unless(text.contains(articleId), "* Invalid article ID");
}

QString getAddressError(std::optional<int> group, std::optional<int> station, bool allGroupsEnabled) {
    if (!group || !station) {
        return "* Incomplete address";
    }
    const bool isValid =
        allGroupsEnabled ? isAmong(*group, allGroupAddresses) && isAmong(*station, allStationAddresses)
                         : isAmong(*group, standardGroupAddresses) && isAmong(*station, addressableStationAddresses);
    return unless(isValid, "* Invalid address");
}

} // namespace vumo::field
