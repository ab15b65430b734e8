#include <QDateTime>
#include <QElapsedTimer>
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
    TVumoDownloaderPort& port = downloader.VumoPort;
    if (!port.Open(true)) {
        // The unit's type is needed before anything is written. A channel that failed once may open for the transfer,
        // which would then write into a firmware of the B variant unchecked.
        downloader.ReportTransfer(false);
        return false;
    }
    const QString type = port.Enquiry(GetGroupAddress(), GetStationAddress());
    const bool typeRead = port.LastError() == VUMO_OK;
    const QString typeFailure = port.LastErrorText();
    port.Close();
    if (!typeRead) {
        LogMessage(ltError, 0,
                   QString("Download blocked: the connected VR2 did not report its type (%1), so it may be of the "
                           "B-variant. A standard VR2 configuration must not be downloaded to that firmware.")
                       .arg(typeFailure),
                   true);
        return false;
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
    QElapsedTimer setting;
    setting.start();
    const QDate date = newTime.date();
    const QTime time = newTime.time();
    const std::pair<int, int> words[] = {
        {ClockControl, HoldClock},   {Year, date.year()},
        {Month, date.month()},       {Day, date.day()},
        {Hour, time.hour()},         {Minute, time.minute()},
        {Second, time.second()},     {Weekday, date.dayOfWeek() - Qt::Monday},
        {ClockControl, TakeNewTime},
    };
    const auto driverText = [&] {
        const TVumoDownloaderPort& port = downloader.VumoPort;
        return port.IsOpen() ? port.LastErrorText() : QString("the communication channel could not be opened");
    };
    // Every word is still written after a failure, so that the last one lets a clock that the first held run on.
    QString failure;
    for (const auto& [parameter, value] : words) {
        if (WriteVumoPar(parameter, value) != qGood && failure.isEmpty()) {
            failure = QString("parameter %1 (%2) was not written: %3")
                          .arg(FormatParameterNumber(parameter), ClockWordName(parameter), driverText());
        }
    }
    // A clock word that reads one step on passes its write as a tick of the clock, and so does one stored wrong by
    // one: the time is judged whole, as the unit now counts it.
    bool timeRead = false;
    const auto judgeTime = [&] {
        std::array<int, Weekday - Year + 1> held{};
        for (int parameter = Year; parameter <= Weekday; ++parameter) {
            if (ReadVumoPar(parameter, held.at(parameter - Year), false) != qGood) {
                return QString("parameter %1 (%2) could not be read back: %3")
                    .arg(FormatParameterNumber(parameter), ClockWordName(parameter), driverText());
            }
        }
        timeRead = true;
        const auto [year, month, day, hour, minute, second, weekday] = held;
        const QDateTime counted(QDate(year, month, day), QTime(hour, minute, second));
        const qint64 secondsOn = newTime.secsTo(counted);
        // The unit's second may turn as soon as it takes the time.
        const qint64 mostSecondsOn = setting.elapsed() / 1000 + 1;
        if (counted.isValid() && secondsOn >= 0 && secondsOn <= mostSecondsOn &&
            weekday == counted.date().dayOfWeek() - Qt::Monday) {
            return QString();
        }
        const auto timeText = [](int y, int mo, int d, int h, int mi, int s, int wd) {
            return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d, weekday %d", y, mo, d, h, mi, s, wd);
        };
        return QString("it holds %1 where %2 was written")
            .arg(timeText(year, month, day, hour, minute, second, weekday),
                 timeText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                          date.dayOfWeek() - Qt::Monday));
    };
    if (failure.isEmpty()) {
        failure = judgeTime();
        // Words read one by one may straddle a tick (a minute 59 and then a second 0), which the next reading does not.
        if (timeRead && !failure.isEmpty()) {
            failure = judgeTime();
        }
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

std::optional<bool> TVR2::RunsConfiguration() {
    TVumoDownloader& downloader = BeginCommand();
    if (!downloader.VumoPort.Open(false)) {
        return std::nullopt;
    }
    const auto closePort = qScopeGuard([&] { downloader.VumoPort.Close(); });
    return downloader.ProgramEnabled();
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
    const QString text = QString::asprintf("Checksum from Central Unit: %08X", *checksum);
    // A download writes the checksum with the header, long before its last word, so that one which did not end leaves
    // the new checksum beside part of the image.
    const std::optional<bool> runs = unit->RunsConfiguration();
    if (!runs) {
        return "Could not contact Central Unit!";
    }
    return *runs ? text
                 : text + "\nThe Central Unit does not run its configuration: a download to it did not end, so it "
                          "may hold only a part of it.";
}

} // namespace vumo::editor
