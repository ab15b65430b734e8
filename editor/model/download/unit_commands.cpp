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
constexpr int ClockModeBits = 3;

enum TMessageNumber { ClockNotSet = 20 };

/// Bit 0 of this EEPROM word runs the user logic, and that of the next one the smoke task.
constexpr int UserLogicParameter = 64;

QString ClockWordName(int parameter) {
    static const std::array names{"year", "month", "day", "hour", "minute", "second", "weekday", "clock control"};
    return names.at(parameter - Year);
}

/// The type that a reply names, without the control characters around it.
QString ReportedType(QString reply) {
    reply.removeIf([](QChar character) { return character < u' '; });
    return reply.trimmed();
}

/// The firmware of the B variant says so in the last character of its type.
bool IsBVariant(const QString& reply) {
    return ReportedType(reply).endsWith(u'B', Qt::CaseInsensitive);
}

/// Only a VR2 runs the image. Behind a central unit of another kind, or with the address taken by a module, the words
/// would go into that unit's own parameters.
bool IsVR2(const QString& reply) {
    return ReportedType(reply).startsWith(u"VR2");
}

/// "the unit at 00:60 reports ..., which is not a VR2"
QString NotAVR2(const TVR2& unit, const QString& type) {
    return QString(R"(the unit at %1:%2 reports "%3", which is not a VR2)")
        .arg(unit.GetGroupAddress(), 2, 10, QChar(u'0'))
        .arg(unit.GetStationAddress(), 2, 10, QChar(u'0'))
        .arg(type.isEmpty() ? QString("no type") : type);
}

/// Why the unit's type is not known, in the words of someone at the unit.
QString TypeFailure(int error, const QString& driverText) {
    switch (error) {
    case VUMO_SILENT:
        return "did not answer when asked for its type";
    case VUMO_BUS_FAILURE:
        return "could not be asked for its type, as the connection to it broke";
    case VUMO_BAD_BUS_LEVEL:
        return "could not be asked for its type, as the bus is shorted";
    default:
        return QString("did not report its type (%1)").arg(driverText);
    }
}

/// Why a word was not written or read, in the user's words where the driver's are its own terms.
QString AccessFailure(int error, const QString& driverText) {
    switch (error) {
    case VUMO_SILENT:
        return "the unit did not answer";
    case VUMO_BUS_FAILURE:
        return "the connection to the unit broke";
    case VUMO_BAD_BUS_LEVEL:
        return "the bus is shorted";
    default:
        return driverText;
    }
}

/// Why the checksum box has no type of the unit to go on. Only a unit that was not heard at all is one that could not
/// be contacted: a reply that could not be read, or two of them at once, came from a unit that is there.
QString UnreadType(const TVR2::TNoAnswer& failure) {
    if (failure.Error != VUMO_DATA_ERROR && failure.Error != VUMO_DOUBLE_ADDRESSED) {
        return "Could not contact Central Unit!";
    }
    return QString("The Central Unit answered, but its type could not be read from the reply (%1), so its checksum was "
                   "not read.")
        .arg(failure.DriverText);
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
    const int typeError = port.LastError();
    const QString typeFailure = TypeFailure(typeError, port.LastErrorText());
    port.Close();
    if (typeError != VUMO_OK) {
        LogMessage(ltError, 0,
                   QString("Download blocked: the connected VR2 %1, so it may be of the "
                           "B-variant. A standard VR2 configuration must not be downloaded to that firmware.")
                       .arg(typeFailure),
                   true);
        return false;
    }
    // A unit of another kind is no VR2 of the B variant, whatever its type ends in.
    if (!IsVR2(type)) {
        LogMessage(ltError, 0,
                   "Download blocked: " + NotAVR2(*this, ReportedType(type)) +
                       ". A VR2 configuration must not be downloaded to another unit.",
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
        return port.IsOpen() ? AccessFailure(port.LastError(), port.LastErrorText())
                             : QString("the communication channel could not be opened");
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
    // one: the time is judged whole, as the unit now counts it. What the clock then holds decides, not what the writes
    // answered: a refused hold leaves a running clock that may still hold the right time, and a refused release leaves
    // a held one that reads back exactly as written, which only its control word tells.
    // A reading gives what it found wrong, or why it could not be made.
    bool timeRead = false;
    QString unread;
    const auto judgeClock = [&] {
        std::array<int, ClockControl - Year + 1> held{};
        for (int parameter = Year; parameter <= ClockControl; ++parameter) {
            if (ReadVumoPar(parameter, held.at(parameter - Year), false) != qGood) {
                unread = QString("parameter %1 (%2) could not be read back: %3")
                             .arg(FormatParameterNumber(parameter), ClockWordName(parameter), driverText());
                return QStringList();
            }
        }
        timeRead = true;
        const auto [year, month, day, hour, minute, second, weekday, control] = held;
        QStringList wrong;
        const QDateTime counted(QDate(year, month, day), QTime(hour, minute, second));
        const qint64 secondsOn = newTime.secsTo(counted);
        // The unit's second may turn as soon as it takes the time. A clock that kept its own time, its hold refused,
        // is as right as a setting could make it while it lags by less than the second that the words resolve.
        const qint64 mostSecondsOn = setting.elapsed() / 1000 + 1;
        if (!counted.isValid() || secondsOn < -1 || secondsOn > mostSecondsOn ||
            weekday != counted.date().dayOfWeek() - Qt::Monday) {
            const auto timeText = [](int y, int mo, int d, int h, int mi, int s, int wd) {
                return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d, weekday %d", y, mo, d, h, mi, s, wd);
            };
            wrong += QString("it holds %1 where %2 was written")
                         .arg(timeText(year, month, day, hour, minute, second, weekday),
                              timeText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                                       date.dayOfWeek() - Qt::Monday));
        }
        // The unit may clear the control word once it has taken the time; only the value that holds it stops it.
        if ((control & ClockModeBits) == HoldClock) {
            wrong += QString("it is held, as parameter %1 (%2) reads %3, so it does not run")
                         .arg(FormatParameterNumber(ClockControl), ClockWordName(ClockControl))
                         .arg(control);
        }
        return wrong;
    };
    const QStringList found = judgeClock();
    QString clock = timeRead ? found.join(", and ") : unread;
    // Words read one by one may straddle a tick (a minute 59 and then a second 0), which the next reading does not.
    // Where that reading fails, the first one's findings still stand, though they were not confirmed.
    if (timeRead && !found.isEmpty()) {
        timeRead = false;
        const QStringList again = judgeClock();
        clock = timeRead ? again.join(", and ")
                         : QString("a first reading found that %1; this could not be confirmed, as %2")
                               .arg(found.join(", and that "), unread);
        timeRead = true;
    }
    if (!clock.isEmpty() && (timeRead || failure.isEmpty())) {
        // A read-back that failed after a failed write only says again why the write failed.
        failure += (failure.isEmpty() ? "" : "; ") + clock;
    } else if (clock.isEmpty()) {
        failure.clear();
    }
    CloseChannel();
    if (!failure.isEmpty()) {
        LogMessage(ltWarning, ClockNotSet, "The clock of the central unit could not be set: " + failure, true);
    }
}

std::expected<std::uint32_t, TVR2::TNoAnswer> TVR2::GetConfigChecksum() {
    TVumoDownloader& downloader = BeginCommand();
    TVumoDownloaderPort& port = downloader.VumoPort;
    if (!port.Open(false)) {
        return std::unexpected(TNoAnswer{ChannelNotOpened, {}});
    }
    const auto closePort = qScopeGuard([&] { port.Close(); });
    // The driver's answer is that of the failed read, before another is made.
    const auto noAnswer = [&] { return std::unexpected(TNoAnswer{port.LastError(), port.LastErrorText()}); };
    // The driver reads one word at a time: the high word is read again, and the low one where it changed in between,
    // so that the two halves are of one image even while another writer replaces it.
    std::optional<int> high = downloader.VumoMemoryRead(layout::header_param(layout::crc_high_word));
    for (int round = 0; high && round < 3; ++round) {
        const std::optional<int> low = downloader.VumoMemoryRead(layout::header_param(layout::crc_low_word));
        const std::optional<int> again =
            low ? downloader.VumoMemoryRead(layout::header_param(layout::crc_high_word)) : std::nullopt;
        if (again && *again == *high) {
            return static_cast<std::uint32_t>(*high) << 16 | static_cast<std::uint32_t>(*low);
        }
        high = again;
    }
    return noAnswer();
}

TVR2::TRunState TVR2::RunState() {
    const auto nameOf = [](int number) { return QString(number == UserLogicParameter ? "user logic" : "smoke task"); };
    TRunState state{.Unread = {nameOf(UserLogicParameter), nameOf(UserLogicParameter + 1)}};
    TVumoDownloader& downloader = BeginCommand();
    if (!downloader.VumoPort.Open(false)) {
        return state;
    }
    const auto closePort = qScopeGuard([&] { downloader.VumoPort.Close(); });
    for (const auto& [number, enabled] : downloader.EnableBits()) {
        state.Unread.removeOne(nameOf(number));
        (enabled ? state.Running : state.Stopped) += nameOf(number);
    }
    return state;
}

std::expected<QString, TVR2::TNoAnswer> TVR2::ReportedUnitType() {
    TVumoDownloaderPort& port = BeginCommand().VumoPort;
    if (!port.Open(false)) {
        return std::unexpected(TNoAnswer{ChannelNotOpened, {}});
    }
    const QString type = port.Enquiry(GetGroupAddress(), GetStationAddress());
    const TNoAnswer failure{port.LastError(), port.LastErrorText()};
    port.Close();
    if (failure.Error != VUMO_OK) {
        return std::unexpected(failure);
    }
    return ReportedType(type);
}

QString DescribeUnitChecksum(const TDNode& root) {
    auto* unit = root.FindChildComponentByType<TVR2>();
    if (!unit) {
        return "Could not find Central Unit in project!";
    }
    // Another unit at the address would give words of its own, which may even match the project's checksum.
    const std::expected<QString, TVR2::TNoAnswer> type = unit->ReportedUnitType();
    if (!type) {
        return UnreadType(type.error());
    }
    if (!IsVR2(*type)) {
        QString text = NotAVR2(*unit, *type) + ", so it holds no configuration of one.";
        text[0] = text[0].toUpper();
        return text;
    }
    const std::expected<std::uint32_t, TVR2::TNoAnswer> checksum = unit->GetConfigChecksum();
    if (!checksum) {
        const auto& [error, driverText] = checksum.error();
        // Its type has just been read, so the unit is not out of reach as a whole.
        return "The Central Unit answered when asked for its type, but its checksum could not be read: " +
               (error == TVR2::ChannelNotOpened ? QString("the communication channel could not be opened")
                : error == VUMO_DATA_ERROR      ? QString("its reply could not be read")
                                                : AccessFailure(error, driverText)) +
               ".";
    }
    // A checksum of 0 is also what the smoke configurator's write leaves until its end.
    const QString text = *checksum == 0 ? QString("Central Unit does not have a checksum (old version?)")
                                        : QString::asprintf("Checksum from Central Unit: %08X", *checksum);
    // A download writes the checksum with the header, long before its last word, and switches the configuration off
    // until that word: one that did not end may leave the new checksum beside a part of the image, or the old one.
    const QString notWhole =
        *checksum == 0 ? QString() : QString(" This need not be the checksum of a whole configuration.");
    const TVR2::TRunState state = unit->RunState();
    if (state.Running.isEmpty() && state.Stopped.isEmpty()) {
        return text + "\nWhether the Central Unit runs its configuration could not be read." + notWhole;
    }
    // What was read stands beside what could not be.
    const QString unread = state.Unread.join(" and ");
    if (state.Stopped.isEmpty()) {
        return state.Unread.isEmpty()
                   ? text
                   : text +
                         QString("\nWhether the Central Unit runs its configuration could not be read "
                                 "in full: its %1 is switched on, and whether its %2 is switched on "
                                 "too could not be read.")
                             .arg(state.Running.join(" and "), unread) +
                         notWhole;
    }
    return text +
           QString("\nThe Central Unit does not run its configuration: its %1 %2 switched off, which a download does "
                   "until it ends.")
               .arg(state.Stopped.join(" and "), state.Stopped.size() == 1 ? "is" : "are") +
           (unread.isEmpty() ? QString()
                             : QString(" Whether its %1 is switched off too could not be read.").arg(unread)) +
           notWhole;
}

} // namespace vumo::editor
