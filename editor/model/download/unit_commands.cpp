#include <QDateTime>
#include <QScopeGuard>
#include <array>
#include <utility>

#include "bus/central_image.hpp"
#include "editor/model/check/check_window.hpp"
#include "editor/model/control/central_unit.hpp"
#include "editor/model/download/downloader.hpp"
#include "editor/model/host.hpp"

// What the user can have the central unit's node do with the real unit.
namespace vumo::editor {

namespace layout = bus::central_image;
namespace {

enum TClockParameter { Year = 48, Month, Day, Hour, Minute, Second, Weekday, ClockControl };
constexpr int HoldClock = 1;
constexpr int TakeNewTime = 3;

enum TMessageNumber { ClockNotSet = 20 };

QString ClockWordName(int parameter) {
    static const std::array names{"year", "month", "day", "hour", "minute", "second", "weekday", "clock control"};
    return names.at(parameter - Year);
}

/// The firmware of the B variant says so in the last character of its type.
bool IsBVariant(QString reply) {
    reply.removeIf([](QChar character) { return character < u' '; });
    return reply.trimmed().endsWith(u'B', Qt::CaseInsensitive);
}

} // namespace

TVumoDownloader& TVR2::BeginCommand() {
    // A channel that the poll has left open may lead to an earlier address.
    CloseChannel();
    VumoOpenFailed = false;
    TVumoDownloader& downloader = Downloader();
    downloader.ClearError();
    return downloader;
}

bool TVR2::TransferToModule(const QString& fileName, ITransferWindow& window) {
    TVumoDownloader& downloader = BeginCommand();
    QString type;
    if (downloader.VumoPort.Open(true)) {
        type = downloader.VumoPort.Enquiry(GetGroupAddress(), GetStationAddress());
        downloader.VumoPort.Close();
    }
    if (IsBVariant(type)) {
        LogMessage(ltError, 0,
                   QString(R"(Download blocked: connected VR2 reports "%1" (B-variant). )"
                           "A standard VR2 configuration must not be downloaded to this firmware.")
                       .arg(type),
                   true);
        return false;
    }
    if (!downloader.TransferToModule(fileName, window)) {
        return false;
    }
    // The configuration is in the unit whatever becomes of its clock, so the transfer stays a success.
    SetSystemTime(Host().Now());
    return true;
}

void TVR2::SetSystemTime(const QDateTime& newTime) {
    TVumoDownloader& downloader = BeginCommand();
    const QDate date = newTime.date();
    const QTime time = newTime.time();
    const std::pair<int, int> words[] = {
        {ClockControl, HoldClock},
        {Year, date.year()},
        {Month, date.month()},
        {Day, date.day()},
        {Hour, time.hour()},
        {Minute, time.minute()},
        {Second, time.second()},
        {Weekday, date.dayOfWeek() - Qt::Monday},
        {ClockControl, TakeNewTime},
    };
    // Every word is still written after a failure, so that the last one lets a clock that the first held run on.
    QString failure;
    for (const auto& [parameter, value] : words) {
        if (WriteVumoPar(parameter, value) == qGood || !failure.isEmpty()) {
            continue;
        }
        const TVumoDownloaderPort& port = downloader.VumoPort;
        failure = QString("parameter %1 (%2) was not written: %3")
                      .arg(FormatParameterNumber(parameter), ClockWordName(parameter),
                           port.IsOpen() ? port.LastErrorText() : "the communication channel could not be opened");
    }
    CloseChannel();
    if (!failure.isEmpty()) {
        LogMessage(ltWarning, ClockNotSet, "The clock of the central unit could not be set: " + failure, true);
    }
}

std::optional<std::uint32_t> TVR2::GetConfigChecksum() {
    TVumoDownloader& downloader = BeginCommand();
    if (!downloader.VumoPort.Open(false)) {
        return std::nullopt;
    }
    const auto closePort = qScopeGuard([&] { downloader.VumoPort.Close(); });
    const std::optional<int> high = downloader.VumoMemoryRead(layout::header_param(layout::crc_high_word));
    const std::optional<int> low = downloader.VumoMemoryRead(layout::header_param(layout::crc_low_word));
    if (!high || !low) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*high) << 16 | static_cast<std::uint32_t>(*low);
}

QString DescribeUnitChecksum(const TDNode& root) {
    auto* unit = root.FindChildComponentByType<TVR2>();
    if (!unit) {
        return "Could not find Central Unit in project!";
    }
    const std::optional<std::uint32_t> checksum = unit->GetConfigChecksum();
    if (!checksum) {
        return "Could not contact Central Unit!";
    }
    if (*checksum == 0) {
        return "Central Unit does not have a checksum (old version?)";
    }
    return QString::asprintf("Checksum from Central Unit: %08X", *checksum);
}

} // namespace vumo::editor
