#include "editor/model/download/downloader.hpp"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "editor/model/download/transfer_window.hpp"
#include "editor/model/host.hpp"
#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/text/token_parser.hpp"

namespace vumo::editor {
namespace {

/// The module runs its program while this bit is set in both parameters.
constexpr std::array EnableParameters{64, 65};
constexpr int EnableBit = 0x0001;
constexpr std::chrono::milliseconds TimeToStop{1000};

/// A script must not move the module that it is written to.
constexpr unsigned AddressParameter = 1;
constexpr TParseDelimiters ScriptDelimiters("\a\t ");
/// The meter moves in steps of more than this many percent.
constexpr int MeterStep = 4;

enum TMessageNumber {
    TransferComplete = 3,
    FileNotFound = 10,
    TransferFailed = 12,
    CallRefused = 19,
    LeftStopped = 21
};

/// What the enable bit of each parameter runs.
QString EnabledPart(int number) {
    return number == EnableParameters.front() ? "user logic" : "smoke task";
}

/// The value of the first hexadecimal digits, at most eight; 0 when there are none.
unsigned LeadingHex(QStringView text) {
    constexpr qsizetype maxDigits = 8;
    unsigned value = 0;
    for (const QChar character : text.left(maxDigits)) {
        const char16_t code = character.unicode();
        unsigned digit = 0;
        if (code >= u'0' && code <= u'9') {
            digit = code - u'0';
        } else if ((code | 0x20) >= u'a' && (code | 0x20) <= u'f') {
            digit = (code | 0x20) - u'a' + 10;
        } else {
            break;
        }
        value = value << 4 | digit;
    }
    return value;
}

/// A number as a script writes it.
QString ScriptHex(int number) {
    return QString::asprintf("%04X", static_cast<unsigned>(number));
}

/// The driver checks the numbers of a call before it sends anything, so the module is not to blame.
void ReportRefusal(int number, std::optional<int> value) {
    const QString parameter = "P" + ScriptHex(number);
    QString refused;
    if (!std::in_range<std::uint16_t>(number)) {
        refused = "Parameter number " + parameter + " is out of range";
    } else if (value) {
        refused = "Parameter " + parameter + " cannot take the word " + ScriptHex(*value);
    } else {
        refused = "Parameter " + parameter + " cannot be read";
    }
    AddLogMessage({}, ltError, CallRefused, refused + ": the driver takes only numbers of 16 bits.", true);
}

QStringList ReadScript(const QString& fileName) {
    try {
        return SplitLines(FromCodePage(ReadFile(fileName)));
    } catch (const EModelError& error) {
        LogError(error);
        return {};
    }
}

} // namespace

template <class Call>
bool TVumoDownloader::Access(int number, std::optional<int> value, const Call& access) {
    WriteUnanswered = false;
    if (VumoErrorDisplayed || !VumoPort.Open(false)) {
        return false;
    }
    const bool answered = access() == qGood;
    VumoPort.Close();
    if (answered) {
        return true;
    }
    // The driver also calls an unknown handle or an address outside the bus invalid. Neither can happen here: the
    // port was opened above and the address is the central unit's fixed one, so a number wider than 16 bits is left.
    if (VumoPort.LastError() == VUMO_INVALID_CALL) {
        ReportRefusal(number, value);
        return false;
    }
    if (VumoPort.LastError() == VUMO_DATA_ERROR) {
        // It answers, so a time-out would send the user looking for another module.
        AddLogMessage({}, ltError, CallRefused,
                      value ? "Parameter P" + ScriptHex(number) + " holds another value than the word " +
                                  ScriptHex(*value) + " written to it: the unit did not store it."
                            : "Parameter P" + ScriptHex(number) +
                                  " could not be read: the unit answered, but its reply could not be read.",
                      true);
        return false;
    }
    // The write went, and whether the unit took it is not known.
    WriteUnanswered = value.has_value();
    VumoErrorDisplayed = true;
    Host().ShowMessage("Module timeout. Select a valid module.",
                       QString("VUMO module %1:%2").arg(Address.Group).arg(Address.Station), TBoxIcon::Warning);
    return false;
}

std::optional<int> TVumoDownloader::GetVumoPar(int number) {
    int value = 0;
    const bool read = Access(number, {}, [&] { return VumoPort.ReadVumoPar(KeyOf(number), value); });
    return read ? std::optional(value) : std::nullopt;
}

std::optional<int> TVumoDownloader::VumoMemoryRead(int number) {
    int value = 0;
    const bool read = Access(number, {}, [&] { return VumoPort.ReadVumoParEE(KeyOf(number), value); });
    return read ? std::optional(value) : std::nullopt;
}

bool TVumoDownloader::SetVumoMemory(int number, int value, int mask) {
    if ((mask & WholeWord) != WholeWord) {
        const std::optional<int> old = VumoMemoryRead(number);
        if (!old) {
            return false;
        }
        value = MergeBits(*old, value, mask);
    }
    return Access(number, value, [&] { return VumoPort.WriteVumoParEE(KeyOf(number), value); });
}

bool TVumoDownloader::TransferToModule(const QString& sourceFile, ITransferWindow& window) {
    if (!QFile::exists(sourceFile)) {
        AddLogMessage({}, ltError, FileNotFound, QString("Output file %1 not found").arg(sourceFile), true);
        return false;
    }
    const bool complete = Transfer(sourceFile, window);
    ReportTransfer(complete);
    if (!complete && !(SwitchedOff.empty() && MaySwitchedOff.empty())) {
        // The unit then runs nothing of its configuration, the old one included, which the failure alone does not say.
        const auto partsOf = [](const std::vector<int>& numbers) {
            QStringList parts;
            for (const int number : numbers) {
                parts += EnabledPart(number);
            }
            return parts;
        };
        const QStringList parts = partsOf(SwitchedOff);
        const QStringList mayBe = partsOf(MaySwitchedOff);
        const auto pronoun = [](qsizetype count) { return count == 1 ? "it" : "them"; };
        QString text;
        if (!parts.isEmpty()) {
            text = QString("The Central Unit does not run its configuration: its %1 %2 switched off, as this download "
                           "left %3.")
                       .arg(parts.join(" and "), parts.size() == 1 ? "is" : "are", pronoun(parts.size()));
            if (!mayBe.isEmpty()) {
                text += QString(" Its %1 may be switched off too: the answer to the write that switches %2 off was "
                                "lost.")
                            .arg(mayBe.join(" and "), pronoun(mayBe.size()));
            }
        } else {
            text = QString("The Central Unit may not run its configuration: its %1 may be switched off, as the answer "
                           "to the write that switches %2 off was lost.")
                       .arg(mayBe.join(" and "), pronoun(mayBe.size()));
        }
        AddLogMessage(
            {}, ltWarning, LeftStopped,
            text +
                QString(" Only a completed download switches %1 on again.").arg(pronoun(parts.size() + mayBe.size())),
            true);
    }
    return complete;
}

void TVumoDownloader::ReportTransfer(bool complete) const {
    const TNetSettings& target = VumoPort.Settings;
    if (complete) {
        AddLogMessage({}, ltInfo, TransferComplete, QString("Transfer to %1 complete").arg(target.ServerAddress), true);
    } else {
        AddLogMessage({}, ltError, TransferFailed,
                      QString("Transfer to %1:%2 failed").arg(target.ServerAddress, QString::number(target.NetPort)),
                      true);
    }
}

bool TVumoDownloader::Transfer(const QString& sourceFile, ITransferWindow& window) {
    SwitchedOff.clear();
    MaySwitchedOff.clear();
    window.BeginTransfer(sourceFile);
    const auto closeWindow = qScopeGuard([&] { window.EndTransfer(); });
    if (!VumoPort.Open(true)) {
        return false;
    }
    const auto closePort = qScopeGuard([&] { VumoPort.Close(); });
    ClearError();
    if (!GetVumoPar(0)) {
        return false;
    }
    const QStringList lines = ReadScript(sourceFile);
    if (lines.isEmpty() || !SetEnableBits(false)) {
        return false;
    }
    Host().Pause(TimeToStop);
    return WriteScript(lines, window) && SetEnableBits(true);
}

bool TVumoDownloader::SetEnableBits(bool enabled) {
    return std::ranges::all_of(EnableParameters, [&](int number) {
        if (!SetVumoMemory(number, enabled ? EnableBit : 0, EnableBit)) {
            if (!enabled && WriteUnanswered) {
                MaySwitchedOff.push_back(number);
            }
            return false;
        }
        std::erase(SwitchedOff, number);
        if (!enabled) {
            SwitchedOff.push_back(number);
        }
        return true;
    });
}

std::vector<std::pair<int, bool>> TVumoDownloader::EnableBits() {
    std::vector<std::pair<int, bool>> bits;
    for (const int number : EnableParameters) {
        const std::optional<int> word = VumoMemoryRead(number);
        if (!word) {
            break;
        }
        bits.emplace_back(number, (*word & EnableBit) != 0);
    }
    return bits;
}

bool TVumoDownloader::WriteScript(const QStringList& lines, ITransferWindow& window) {
    TParser script(lines);
    unsigned number = 0;
    bool writing = true;
    int shownPercent = 0;
    while (!script.Finished() && !window.Aborted()) {
        const auto percent = static_cast<int>(100LL * script.GetLineNumber() / script.GetLineCount());
        if (percent - shownPercent > MeterStep) {
            shownPercent = percent;
            window.ShowProgress(percent);
        }
        const QString token = script.NextToken(ScriptDelimiters);
        if (token.startsWith(u'P') || token.startsWith(u'R')) {
            number = LeadingHex(QStringView(token).sliced(1));
            writing = token.startsWith(u'P');
        } else if (!token.isEmpty()) {
            if (writing && number != AddressParameter &&
                !SetVumoMemory(static_cast<int>(number), static_cast<int>(LeadingHex(token)), WholeWord)) {
                return false;
            }
            ++number;
        }
    }
    return script.Finished();
}

} // namespace vumo::editor
