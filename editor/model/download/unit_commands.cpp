#include <QDateTime>
#include <QScopeGuard>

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
    SetSystemTime(Host().Now());
    return true;
}

void TVR2::SetSystemTime(const QDateTime& newTime) {
    BeginCommand();
    const QDate date = newTime.date();
    const QTime time = newTime.time();
    WriteVumoPar(ClockControl, HoldClock);
    WriteVumoPar(Year, date.year());
    WriteVumoPar(Month, date.month());
    WriteVumoPar(Day, date.day());
    WriteVumoPar(Hour, time.hour());
    WriteVumoPar(Minute, time.minute());
    WriteVumoPar(Second, time.second());
    WriteVumoPar(Weekday, date.dayOfWeek() - Qt::Monday);
    WriteVumoPar(ClockControl, TakeNewTime);
    CloseChannel();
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
