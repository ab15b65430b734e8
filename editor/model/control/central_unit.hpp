#pragma once

#include <cstdint>
#include <expected>

#include "editor/model/control/modules.hpp"
#include "editor/model/control/parameter_allocation.hpp"
#include "editor/model/control/parameter_cache.hpp"

class QDateTime;

namespace vumo::editor {

class ITransferWindow;
class TCfgDataList;
class TVumoDownloader;
class TVumoDownloaderPort;

enum class TVR2Languages { English, Swedish };
const TEnumType& EnumType(TVR2Languages);

/// Which of the files of a configuration were written.
struct TGeneratedFiles {
    /// The .cfg and the .bin, which the download needs.
    bool Image = false;
    /// The .lst, which only shows the image.
    bool Listing = false;
};

/// The central unit. Its children are its own I/O points and the modules on its bus.
class TVR2 : public TGenericVUMO_Module {
    VUMO_NODE_CLASS(TGenericVUMO_Module)

    TVR2();

    QString IP;
    int Port = 1024;
    /// Milliseconds.
    int Timeout = 2000;
    /// Parameter access goes to SimulatedData instead of the bus.
    bool Simulation = false;
    /// With Simulation: the modules' parameters are simulated in the unit's EEPROM.
    bool SimulateModulesInVR2_EEPROM = false;
    /// Whether the configuration holds I/O function blocks.
    bool UseFirmwareFunctions = true;
    // When the relay of digital output 4 opens.
    bool FunctionTest = false;
    bool Night = false;
    bool SumAlarm = false;
    bool Fire = false;
    TVR2Languages Language = TVR2Languages::English;
    /// The damper modules' communication watchdog, in seconds.
    int Watchdog = 30;

    /// The main window calls RunOnline once a second while this is set.
    bool Online = false;
    /// From StartOnline to StopOnline.
    bool RunningOnline = false;
    TParameterCache SimulatedData;
    /// The parameters that the online poll reads.
    TParameterCache OnlineReadCache;

    const QString& GetPinCode() const { return FPinCode; }
    /// Throws EConvertError unless the text is four hexadecimal digits.
    void SetPinCode(const QString& value);
    /// One digit in each nibble, the first one highest.
    std::uint16_t GetPinCodeBCD() const;
    void SetPinCodeBCD(std::uint16_t value);

    /// Whatever is given, the address becomes 0:60.
    void SetGroupAddress(int) override { Inherited::SetGroupAddress(CentralUnitAddress.Group); }
    void SetStationAddress(int) override { Inherited::SetStationAddress(CentralUnitAddress.Station); }

    /// The name of the control system that owns the unit.
    QString ProjectName() const;
    /// The unit itself or a module below it; of several with the address, the last.
    TGenericVUMO_Module* FindModule(int group, int station) const;
    /// The local memory as the unit's points use it now, leaving out `except`.
    TParameterAllocation GetParameterAllocation(const TDNode* except = nullptr) const;

    // Parameter access for all modules on the bus (central_unit_access.cpp)

    /// `value` is 0 when nothing could be read.
    TQualities ReadVumoModulePar(int group, int station, int parNr, int& value, bool useCache);
    /// Changes only the bits of the mask.
    TQualities WriteVumoModulePar(int group, int station, int parNr, int value, int bitMask);
    /// The module's reply to a type enquiry.
    QString Enquiry(int group, int station);

    void StartOnline();
    /// One poll. The channel stays open for the next.
    void RunOnline();
    /// Reads the active points and every module's type.
    void UpdateIO();
    void StopOnline();

    // The configuration (image/generation.cpp)

    /// Completes the image with the settings and the user logic, places its items and lists them. `messages` gets the
    /// lines for the check window.
    virtual void GenerateConfiguration(TCfgDataList& list, QStringList& messages, QStringList& listStrings);
    /// Writes the .cfg, the .bin and, as the option says, the .lst beside the project, also when `messages` gets
    /// errors. A .cfg or .bin that cannot be written is an error in `messages`, a .lst a warning.
    TGeneratedFiles GenerateConfigurationFile(const QString& projectFileName, QStringList& messages);

    // Commands to the real unit (download/unit_commands.cpp)

    /// Downloads a .cfg file and sets the unit's clock. Shows the result in a box.
    bool TransferToModule(const QString& fileName, ITransferWindow& window);
    void SetSystemTime(const QDateTime& newTime);
    /// Why an answer of the unit is missing: the driver's error (a VumoError) and its words for it, or
    /// `ChannelNotOpened`.
    struct TNoAnswer {
        int Error;
        QString DriverText;
    };
    static constexpr int ChannelNotOpened = -1;
    /// The checksum in the header of the configuration that the unit holds.
    std::expected<std::uint32_t, TNoAnswer> GetConfigChecksum();
    /// Of the parts of the configuration that the unit holds ("user logic", "smoke task"), those that it runs, those
    /// that are switched off, and those that could not be read.
    struct TRunState {
        QStringList Running;
        QStringList Stopped;
        QStringList Unread;
    };
    TRunState RunState();
    /// What the unit at the node's address answers when asked for its type.
    std::expected<QString, TNoAnswer> ReportedUnitType();

    void BeforeLoad() override;
    void AfterLoad() override;
    void BeforeClose() override;
    bool ForceSaveDefaultValues(const QString& attribute) const override;
    void GetFeatures(const TDCtrl* ctrl, TFeatureList& list) const override;
    bool PerformAction(TNodeAction& action) override;

protected:
    ~TVR2() override;

    void Create() override;
    void CheckStation(int station) const override;

private:
    void TakeDefaultPin();
    bool AddModule(TNodeAction& action);

    /// With the node's present settings. It is made at the first use, since most nodes never touch the bus.
    TVumoDownloader& Downloader();
    /// The same, with the channel closed and every earlier failure forgotten.
    TVumoDownloader& BeginCommand();
    /// Null when it cannot be opened.
    TVumoDownloaderPort* OpenChannel();
    void CloseChannel();

    std::unique_ptr<TVumoDownloader> FDownloader;
    /// Keeps each further parameter access from waiting for the same failure.
    bool VumoOpenFailed = false;
    QString FPinCode;
    /// Neither a document nor the user has set the PIN.
    bool FPinIsDefault = true;
};

} // namespace vumo::editor
