#pragma once

#include <QObject>
#include <QString>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/vumo/records/meant_word.hpp"
#include "fieldapp/bus_client/types/connection_config.hpp"

namespace vumo::field {

class CentralUnitVumoAddrScanOrderState;
class ConnectionFormState;
class ControllerCore;
class SettingsState;
class VumoServerState;
class Workers;

/// How an address change ended.
struct AddressChangeOutcome {
    /// Where the module answers; when it answers nowhere, where the last confirmed write put it.
    Address address;
    bool isAnswering = true;
    /// When it answers nowhere: `silent`, or the failure that kept it from being asked, so that whether it answers is
    /// not known.
    std::optional<VumoCommunicationError> error;
    /// The words that the module was sent and holds otherwise, for the next change of its address to write.
    MeantWords meantWords;
    /// Over a serial adapter: nothing answered on the line either, so that a silence says nothing of the module.
    bool lineSilent = false;
    /// Nothing was written, since a module of this other type than the row's answered at the row's address.
    std::optional<VumoDeviceType> otherType;

    bool operator==(const AddressChangeOutcome&) const = default;
};

/// What the controller works on and with. All of it outlives the controller.
struct ControllerContext {
    VumoState& state;
    const SettingsState& settings;
    ConnectionFormState& connectionForm;
    VumoServerState& serverState;
    CentralUnitVumoAddrScanOrderState& scanOrder;
    Clock& clock;
    Workers& workers;
};

/// Takes the screens' commands to the workers, and the workers' messages to `VumoState`.
///
/// A command changes the state at once and returns; its outcome arrives later as another change. Without a
/// connection, or for a row that does not allow it, a bus command does nothing.
///
/// A command with an answer calls `done` exactly once, on a later turn of the event loop, unless `context` has been
/// destroyed by then. The answer is `disconnected` when the connection, or the row, is gone before the command ran.
class VumoController : public QObject {
    Q_OBJECT

public:
    template <class Answer>
    using Done = std::function<void(Answer)>;

    /// Starts the workbench link.
    explicit VumoController(const ControllerContext& context);
    /// Asks the bus worker to disconnect and the link to close the workbench, and waits for neither.
    ~VumoController() override;

    // The connection

    /// Ignored unless the status is `notConnected` or `error`.
    void netConnect(std::string ipAddress, int port);
    void serialConnect(std::string serialPort, int baudrate);
    /// Hides `QObject::disconnect`, which nobody calls on a controller.
    void disconnect();
    /// The user has been away for long: gives the bus back.
    void onIdle();
    /// Of the current connection or attempt.
    const std::optional<VumoConnectionConfig>& connectionConfig() const;
    /// Needs no connection, but waits until the workbench has started.
    void getSerialPorts(QObject* context, Done<std::expected<std::vector<std::string>, VumoServerError>> done);

    // The central unit

    void readCentralUnitInfo();
    /// Unlike `readCentralUnitInfo`, keeps a configuration that has not changed.
    void refreshCentralUnitFields();
    /// Takes four numbers from 0 to 255 without leading zeros.
    void changeIpAddress(std::string ipAddress);

    // Search and columns

    void startSearch(Address start, Address end);
    void stopSearch();
    void setParameterField(ParameterField field, bool enabled);
    void setStatusBitMode(StatusBitMode mode);
    void refreshSearchResultData(SearchResultId id);

    // Sequential addressing

    void startSeqAddr(Address start);
    void stopSeqAddr();
    void setSeqAddrAddress(Address address);

    // One module

    void identify(SearchResultId id);
    void stopIdentifying();
    /// Stops the blinking that was started at the module.
    void stopReversedIdentifying(SearchResultId id);
    void runFunctionTest(SearchResultId id);
    void resetSmokeDetector(SearchResultId id);
    /// Answers true when the module took the function.
    void setDamperFunction(SearchResultId id, DamperFunction function, QObject* context, Done<BusResult<bool>> done);
    /// None keeps that part of the address. The row follows the module to where it answers afterwards. A word that
    /// the row's module holds otherwise than it was sent is written again as it was meant, also when the address is
    /// where the module answers.
    void modifyResultAddress(SearchResultId id, std::optional<int> groupAddress, std::optional<int> stationAddress,
                             QObject* context, Done<AddressChangeOutcome> done);
    /// Answers true also when several modules answer at the address.
    void moduleExists(const ModuleIdentifier& module, QObject* context, Done<BusResult<bool>> done);

    // The whole installation

    void startGlobalFunctionTest();
    void resetAllDetectors();
    /// 0 to 63; 0 removes the watchdogs.
    void setAllWatchdogs(int seconds);
    void clearSetWatchdogState();

    // Windows of the workbench. Device forms and the uploader have the bus to themselves while they are open.

    void openSearchResultDff(SearchResultId id);
    void openCentralUnitDff();
    void closeSearchResultDff(SearchResultId id);
    void closeCentralUnitDff();
    void closeDffs();
    void uploadCfg(std::filesystem::path path, UnitTarget target);
    void openSmokeConfigurator();
    void openModbusHelper();

signals:
    /// A worker has failed. It has been logged; the window shows it in the error dialog.
    void errorOccurred(const QString& title, const QString& error, const QString& stackTrace);

private:
    void closeDff(const DffTarget& target);

    VumoState& state_;
    std::unique_ptr<ControllerCore> core_;
};

} // namespace vumo::field
