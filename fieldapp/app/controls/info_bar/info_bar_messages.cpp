#include "fieldapp/app/controls/info_bar/info_bar_messages.hpp"

#include <QStringList>
#include <array>
#include <map>

#include "bus/self_changing_words.hpp"
#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/controls/info_bar/short_circuit.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

using Tone = InfoBarMessage::Tone;

template <class Key>
using Texts = std::map<Key, const char*>;

const Texts<ConnectionError> connectionErrorTexts{
    {ConnectionError::connectionFailureNet,
     "Failed to connect to central unit. Please verify the IP-address and that you are on the same network."},
    {ConnectionError::connectionFailureCom, "Failed to connect to central unit. Please verify that the central unit is "
                                            "connected and that other VUMO applications are closed."},
    {ConnectionError::reconnectionFailureDff,
     "Failed to reconnect to central unit after closing status / advanced settings. Please try connecting again."},
    {ConnectionError::reconnectionFailureCfg,
     "Failed to reconnect to central unit after uploading CFG. Please try connecting again."},
    {ConnectionError::reconnectionFailureChangeIp, "Failed to reconnect to central unit after changing IP-address. "
                                                   "Please verify that you are on the correct network."},
    {ConnectionError::unsupportedFernholmVasCentralUnit,
     "Fernholm Vass system is not supported. DO NOT USE VUMO SOFTWARE with this smoke control system."},
    {ConnectionError::vumoServerError, "Internal connection error (server). Please report this issue to Dorvane AB"},
};

const Texts<DffError> dffErrorTexts{
    {DffError::failedToOpen, "Failed to open window"},
    {DffError::tooManyDffsOpen, "Too many windows open  |  Close one and try again"},
    {DffError::notSupported, "DFF file not included in VUMO Field Manager"},
    {DffError::parseFailure, "Could not determine which DFF file to open | Please report this issue to Dorvane"},
    {DffError::noDffDir, "Unable to find DFF directory"},
};

const Texts<std::optional<ChangeIpAddressError>> changeIpAddressErrorTexts{
    {ChangeIpAddressError::communication, "Communication with central unit failed"},
    {ChangeIpAddressError::write, "Writing to central unit memory failed"},
    {ChangeIpAddressError::reconnection, "Failed to reconnect to central unit"},
    {ChangeIpAddressError::notRestarted, "The central unit did not restart, and still answers at its old address"},
    {std::nullopt, "Unknown"},
};

const Texts<std::optional<FunctionTestError>> functionTestErrorTexts{
    {FunctionTestError::failedToStart, "Failed function testing: Communication error. Try again."},
    {FunctionTestError::timeout, "Failed function testing: The function test took too long."},
    {FunctionTestError::onFire, "Failed function testing: Module in fire state."},
    {FunctionTestError::commandsNotKept, "Failed function testing: The module holds other commands than were sent."},
    {std::nullopt, "Faild function testing: Unknown error."},
};

/// A command of the controller as the bar's action.
std::function<void()> command(GlobalStateProvider& app, void (VumoController::*operation)(), bool isOffered = true) {
    return isOffered ? std::function<void()>(std::bind_front(operation, &app.controller())) : nullptr;
}

QString addressText(Address address) {
    return QString::fromStdString(toAddressStr(address, true));
}

InfoBarMessage buildConnectionError(const std::optional<ConnectionFailure>& failure) {
    if (!failure) {
        return {Tone::error, "Connection Error"};
    }
    // The connection is gone by now; only a first attempt over a serial port says which link it was.
    const auto link =
        failure->reason == ConnectionError::connectionFailureCom ? BusLink::serialAdapter : BusLink::centralUnit;
    const QString cause = failure->cause ? "  |  " + shortErrorText(*failure->cause, link) : QString();
    return {Tone::error, connectionErrorTexts.at(failure->reason) + cause};
}

/// A bus that carried no answer ends a search as a lost link does, though the link holds. Over a serial adapter that
/// may be known only once the last address has been asked, and then the search did not stop.
InfoBarMessage buildSearchError(const VumoState& state) {
    using enum VumoCommunicationError;
    const auto failure = state.searchError();
    const bool overSerial = failure && failure->reason == ConnectionError::connectionFailureCom;
    if (failure &&
        (failure->cause == busShorted || failure->cause == failedSending || (overSerial && failure->cause == silent))) {
        const auto link = overSerial ? BusLink::serialAdapter : BusLink::centralUnit;
        const auto& blindFrom = state.lastSearchBlindFrom();
        const QString from = blindFrom ? " from " + addressText(*blindFrom) + " on" : QString();
        const QString outcome = state.lastSearchReachedEnd() ? "Search ended, but no module could answer on the bus"
                                                             : "Search stopped, since no module can answer on the bus";
        return {Tone::error, outcome + from + "  |  " + busFaultText(*failure->cause, link)};
    }
    return buildConnectionError(failure);
}

InfoBarMessage buildDffOpen(GlobalStateProvider& app) {
    const auto count = app.state().openDffsCount();
    const QString text("%1 status / advanced settings window%2 open  |  VUMO connection paused");
    return {Tone::warning, text.arg(count).arg(count > 1 ? "s" : ""), count > 1 ? "Close all" : "Close",
            command(app, &VumoController::closeDffs)};
}

InfoBarMessage buildDffError(GlobalStateProvider& app) {
    const auto error = app.state().dffError();
    if (!error) {
        return {Tone::error};
    }
    InfoBarMessage message{Tone::error, QString("Status / advanced settings error:  ") + dffErrorTexts.at(*error)};
    if (error == DffError::notSupported) {
        message.actionText = "Add DFF file";
        if (app.addDff.openReason() == OpenReason::closed) {
            message.action = [&app] { app.addDff.setOpenReason(OpenReason::error); };
        }
    }
    return message;
}

/// Joins the addresses of each finding, the findings in the order in which they first came. Past a few addresses of one
/// finding only their number is given, as on a shorted bus, where every address gives the same.
QString joinByFinding(const std::vector<std::pair<QString, Address>>& found) {
    std::vector<std::pair<QString, QStringList>> byFinding;
    for (const auto& [finding, address] : found) {
        auto same = std::ranges::find(byFinding, finding, &decltype(byFinding)::value_type::first);
        if (same == byFinding.end()) {
            same = byFinding.insert(same, {finding, {}});
        }
        same->second << addressText(address);
    }
    constexpr qsizetype namedAddresses = 3;
    QStringList parts;
    for (const auto& [finding, addresses] : byFinding) {
        QString part = finding + " at " + addresses.mid(0, namedAddresses).join(", ");
        if (addresses.size() > namedAddresses) {
            part += QString(" and %1 more").arg(addresses.size() - namedAddresses);
        }
        parts << part;
    }
    return parts.join("; ");
}

InfoBarMessage buildCommandsNotKept(const VumoState& state) {
    const auto& found = state.commandsNotKept();
    if (!found || found->empty()) {
        return {Tone::error};
    }
    if (found->size() == 1) {
        const QString text("Module %1 holds commands that were not sent: %2");
        return {Tone::error, text.arg(addressText(found->front().module), differingCommands(found->front()))};
    }
    std::vector<std::pair<QString, Address>> byModule;
    for (const auto& module : *found) {
        byModule.emplace_back(differingCommands(module), module.module);
    }
    return {Tone::error, "Modules hold commands that were not sent: " + joinByFinding(byModule)};
}

/// Names each detector with the error that the bus gave there.
InfoBarMessage buildDetectorsNotReset(GlobalStateProvider& app) {
    const auto found = app.state().detectorsNotReset();
    if (!found || found->empty()) {
        return {Tone::error};
    }
    const auto link = busLinkOf(app.controller().connectionConfig());
    if (found->size() == 1) {
        const QString text("Smoke detector of module %1 not reset: %2");
        return {Tone::error, text.arg(addressText(found->front().module), shortErrorText(found->front().error, link))};
    }
    std::vector<std::pair<QString, Address>> byModule;
    for (const auto& [module, error] : *found) {
        byModule.emplace_back(shortErrorText(error, link), module);
    }
    return {Tone::error, "Smoke detectors not reset: " + joinByFinding(byModule)};
}

/// The row's command that wrote nothing, since another type of module answers in the row's place.
InfoBarMessage buildOtherTypeAnswering(const VumoState& state) {
    const auto& found = state.otherTypeAnswering();
    if (!found) {
        return {Tone::error};
    }
    const std::map<RowCommand, const char*> notDone{
        {RowCommand::damperFunction, "Damper function not set"},           {RowCommand::functionTest, "Not tested"},
        {RowCommand::detectorReset, "Smoke detector not reset"},           {RowCommand::identify, "Not identified"},
        {RowCommand::stopIdentifying, "Identification blink not stopped"},
    };
    return {Tone::error,
            otherTypeAnsweringText(notDone.at(found->command), found->address, found->found, found->shown, " ")};
}

InfoBarMessage buildSeqAddr(GlobalStateProvider& app) {
    const VumoState& state = app.state();
    // A module that took an address but does not answer alone there has not been addressed; one that could not be
    // asked there may have been, and is counted apart, as is one that answers there but could not be told so.
    qsizetype addressed = 0;
    qsizetype unchecked = 0;
    qsizetype unconfirmed = 0;
    for (const auto id : state.seqAddrResultsOrder()) {
        const auto* result = state.getSeqAddrResult(id);
        if (result == nullptr) {
            continue;
        }
        if (result->device) {
            ++(result->unconfirmed ? unconfirmed : addressed);
        } else if (!isModulesAnswer(result->device.error())) {
            ++unchecked;
        }
    }
    QString text = QString("Sequentially addressing:  Modules addressed: %1").arg(addressed);
    if (unchecked > 0) {
        text += QString("  |  Not checked: %1").arg(unchecked);
    }
    if (unconfirmed > 0) {
        text += QString("  |  Not confirmed: %1").arg(unconfirmed);
    }
    return {Tone::primary, text, "Stop",
            command(app, &VumoController::stopSeqAddr, state.seqAddrStatus() == ProcessStatus::ongoing)};
}

InfoBarMessage buildSearching(GlobalStateProvider& app) {
    const VumoState& state = app.state();
    const std::string address = state.searchingAt() ? stIdToAddressStr(*state.searchingAt(), true) : "??:??";
    const QString text("Searching:  At address: [%1]  |  Modules found: %2");
    return {Tone::primary, text.arg(address.c_str()).arg(state.searchResultsLength()), "Stop",
            command(app, &VumoController::stopSearch, state.searchingStatus() == ProcessStatus::ongoing)};
}

InfoBarMessage buildIdentifyingModule(GlobalStateProvider& app) {
    const auto id = app.state().identifyingModule();
    const SearchResult* result = id ? app.state().getSearchResult(*id) : nullptr;
    if (result == nullptr) {
        return {};
    }
    const QString text("Running identification blink on module [%1]");
    return {Tone::primary, text.arg(stIdToAddressStr(moduleIdentifierOf(*result)).c_str()), "Stop",
            command(app, &VumoController::stopIdentifying)};
}

InfoBarMessage buildChangeIpAddressSuccessful(const VumoState& state) {
    QString text = "Successfully changed central unit IP-Address";
    const auto& unit = state.centralUnitInfo();
    if (unit && unit->stringFields.contains(CentralUnitField::ipAddress)) {
        text += " to " + QString::fromStdString(unit->stringFields.at(CentralUnitField::ipAddress));
    }
    return {Tone::primary, text};
}

InfoBarMessage buildChangeIpAddressError(const VumoState& state) {
    QString text = QString("Change IP-Address Error: ") + changeIpAddressErrorTexts.at(state.changeIpAddressError());
    if (const auto& stored = state.ipAddressLeftStored()) {
        text += "  |  The central unit now holds " + QString::fromStdString(*stored) +
                " and will listen there after a restart";
    }
    return {Tone::error, text};
}

} // namespace

QString differingCommands(const CommandsNotKept& found) {
    QStringList differing;
    for (unsigned bit = 0; bit < bus::bits_per_word; ++bit) {
        if (bus::bit_of(found.sent, bit) != bus::bit_of(found.held, bit)) {
            const QString name = bit < bus::module_command_names.size()
                                     ? QString::fromUtf8(bus::module_command_names.at(bit))
                                     : QString("bit %1").arg(bit);
            differing << name + (bus::bit_of(found.held, bit) ? " on" : " off");
        }
    }
    return differing.join(", ");
}

InfoBarMessage buildMessage(InfoBarMode mode, GlobalStateProvider& app) {
    const VumoState& state = app.state();
    switch (mode) {
    case InfoBarMode::hidden:
        break;
    case InfoBarMode::connectionError:
        return buildConnectionError(state.connectionError());
    case InfoBarMode::connectionSuccessful:
        if (const auto& info = state.centralUnitInfo(); info && info->nothingAnswers) {
            return {Tone::warning, "Serial port open, but nothing answered on it"};
        }
        return {Tone::primary, "Connected to VUMO bus"};
    case InfoBarMode::disconnection:
        return {Tone::warning, "Disconnected from VUMO bus"};
    case InfoBarMode::dffOpen:
        return buildDffOpen(app);
    case InfoBarMode::dffError:
        return buildDffError(app);
    case InfoBarMode::seqAddr:
        return buildSeqAddr(app);
    case InfoBarMode::searching:
        return buildSearching(app);
    case InfoBarMode::searchError:
        return buildSearchError(state);
    case InfoBarMode::identifyingModule:
        return buildIdentifyingModule(app);
    case InfoBarMode::changingIpAddress:
        return {Tone::primary, "Changing central unit IP-Address"};
    case InfoBarMode::changeIpAddressSuccessful:
        return buildChangeIpAddressSuccessful(state);
    case InfoBarMode::changeIpAddressError:
        return buildChangeIpAddressError(state);
    case InfoBarMode::functionTestError:
        return {Tone::error, functionTestErrorTexts.at(state.functionTestError())};
    case InfoBarMode::commandsNotKept:
        return buildCommandsNotKept(state);
    case InfoBarMode::detectorsNotReset:
        return buildDetectorsNotReset(app);
    case InfoBarMode::otherTypeAnswering:
        return buildOtherTypeAnswering(state);
    case InfoBarMode::shortCircuit:
        if (state.seqAddrBusFault() == VumoCommunicationError::silent && !hasShortCircuit(state)) {
            return {Tone::error, "Sequential addressing: nothing answers on the serial line, as on a shorted bus"};
        }
        if (const auto fault = state.seqAddrBusFault(); fault && !hasShortCircuit(state)) {
            return {Tone::error, QString(isLinkLost(*fault) ? "Sequential addressing: no telegram reaches the bus"
                                                            : "Sequential addressing: the bus carries no telegram") +
                                     "  |  " + shortErrorText(*fault, busLinkOf(app.controller().connectionConfig()))};
        }
        return {Tone::error, shortCircuitText(state)};
    }
    return {};
}

} // namespace vumo::field
