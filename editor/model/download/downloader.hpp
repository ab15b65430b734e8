#pragma once

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "editor/model/control/modules.hpp"
#include "editor/model/download/downloader_port.hpp"

namespace vumo::editor {

class ITransferWindow;

/// The bus channel, bound to the one module that a configuration is downloaded to.
///
/// The first access that the module does not answer shows a box. The later ones then fail at once, without a box,
/// until ClearError. A number that the driver refuses is reported each time, since the module is not to blame.
class TVumoDownloader {
public:
    TVumoDownloaderPort VumoPort;
    TModuleAddress Address = CentralUnitAddress;

    void ClearError() { VumoErrorDisplayed = false; }

    /// A word of the module's RAM.
    std::optional<int> GetVumoPar(int number);
    /// A word of its EEPROM.
    std::optional<int> VumoMemoryRead(int number);
    /// Changes the bits of the mask in a word of its EEPROM. True when that was done.
    [[nodiscard]] bool SetVumoMemory(int number, int value, int mask);

    /// Writes a parameter script into the EEPROM, with the module's program stopped meanwhile, and shows the result.
    /// After a failure or an abort the program stays stopped, since its configuration is incomplete, and a second box
    /// says so.
    bool TransferToModule(const QString& sourceFile, ITransferWindow& window);
    /// Logs and shows whether a transfer to the module's address completed.
    void ReportTransfer(bool complete) const;
    /// Of each enable parameter, whether its bit is set, so that the module runs its program: a download clears them
    /// until its last word is written. The reading ends at the first that cannot be read, which, and those after it,
    /// are left out.
    std::vector<std::pair<int, bool>> EnableBits();

private:
    TParameterKey KeyOf(int number) const { return {Address.Group, Address.Station, number}; }
    /// `value` is the one that a write passes, which the driver may refuse. `access` makes the call and gives its
    /// `TQualities`.
    template <class Call>
    bool Access(int number, std::optional<int> value, const Call& access);
    bool Transfer(const QString& sourceFile, ITransferWindow& window);
    bool WriteScript(const QStringList& lines, ITransferWindow& window);
    bool SetEnableBits(bool enabled);

    bool VumoErrorDisplayed = false;
    /// The enable parameters whose bit this transfer has cleared, as the unit confirmed, and not set again.
    std::vector<int> SwitchedOff;
    /// The enable parameters whose switch-off this transfer sent without an answer, so that the unit may have taken it.
    std::vector<int> MaySwitchedOff;
    /// Whether the last call was a write that went and whose answer was lost.
    bool WriteUnanswered = false;
};

} // namespace vumo::editor
