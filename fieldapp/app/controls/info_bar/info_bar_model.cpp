#include "fieldapp/app/controls/info_bar/info_bar_model.hpp"

#include "fieldapp/app/controls/info_bar/short_circuit.hpp"
#include "fieldapp/app/state_management/global_state_provider.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;
using enum InfoBarMode;

/// The other modes stay as long as their condition holds.
const std::map<InfoBarMode, std::chrono::milliseconds> timeouts{
    {connectionSuccessful, 3s},
    {disconnection, 3s},
    {connectionError, 8s},
    {searchError, 8s},
    {dffError, 5s},
    {changeIpAddressError, 5s},
    {changeIpAddressSuccessful, 3s},
    {functionTestError, 10s},
    {commandsNotKept, 10s},
    {detectorsNotReset, 10s},
    {otherTypeAnswering, 10s},
};

} // namespace

void InfoBarModel::start() {
    connect(&state(), &VumoState::globalChanged, this, &InfoBarModel::update);
    connect(&state(), &VumoState::searchResultChanged, this, [this](SearchResultId id) {
        if (id == state().identifyingModule()) {
            update();
        }
    });
    // The counts of sequential addressing follow each row as it is asked again.
    connect(&state(), &VumoState::seqAddrResultChanged, this, [this] {
        if (mode_ == InfoBarMode::seqAddr) {
            update();
        }
    });
    connect(&app().addDff, &Observable::changed, this, &InfoBarModel::update);
    update();
}

void InfoBarModel::act() {
    // A copy, since the action changes the state and with it the message.
    if (const auto action = message_.action) {
        action();
    }
}

void InfoBarModel::update() {
    const bool hasRecurred = rearmNotices();
    const InfoBarMode previous = std::exchange(mode_, getNextMode());
    if (mode_ != previous || hasRecurred) {
        startModeTimeout();
    }
    message_ = isShown() ? buildMessage(mode_, app()) : InfoBarMessage{.tone = message_.tone};
    emit changed();
}

/// Gives whether the event that is being shown has happened again.
bool InfoBarModel::rearmNotices() {
    using Status = VumoConnectionStatus;
    const Status status = state().connectionStatus();
    notices_[connectionSuccessful].isDismissed &= status == Status::connected;
    notices_[connectionError].isDismissed &= status == Status::error;
    notices_[disconnection].isDismissed &= status == Status::notConnected || status == Status::connecting;

    const std::pair<InfoBarMode, std::optional<TimeStamp>> events[]{
        {dffError, state().dffErrorTime()},
        {searchError, state().searchErrorTime()},
        {changeIpAddressSuccessful, state().changeIpAddressSuccessTime()},
        {changeIpAddressError, state().changeIpAddressErrorTime()},
        {functionTestError, state().functionTestErrorTime()},
        {commandsNotKept, state().commandsNotKeptTime()},
        {detectorsNotReset, state().detectorsNotResetTime()},
        {otherTypeAnswering, state().otherTypeAnsweringTime()},
    };
    bool hasRecurred = false;
    for (const auto& [mode, time] : events) {
        if (time && time != notices_[mode].occurrence) {
            notices_[mode] = {.occurrence = time};
            hasRecurred |= mode == mode_;
        }
    }
    return hasRecurred;
}

InfoBarMode InfoBarModel::getNextMode() {
    const VumoState& now = state();
    const std::pair<InfoBarMode, bool> byPriority[]{
        // No module can take an address while the bus is shorted, or carries no telegram.
        {shortCircuit, isRunning(now.seqAddrStatus()) && (hasShortCircuit(now) || now.seqAddrBusFault())},
        {seqAddr, isRunning(now.seqAddrStatus())},
        {searching, isRunning(now.searchingStatus())},
        {changingIpAddress, now.isChangingIpAddress()},
        {searchError, now.searchError().has_value()},
        {changeIpAddressError, now.changeIpAddressError().has_value()},
        {changeIpAddressSuccessful, now.changeIpAddressSuccessTime().has_value()},
        {dffError, now.dffError().has_value()},
        // Above the function test's own error, since it says what the module holds.
        {commandsNotKept, now.commandsNotKept().has_value()},
        {detectorsNotReset, now.detectorsNotReset().has_value()},
        // The damper function's own modal says it.
        {otherTypeAnswering,
         now.otherTypeAnswering() && now.otherTypeAnswering()->command != RowCommand::damperFunction},
        {functionTestError, now.functionTestError().has_value()},
        {dffOpen, now.anyDffOpen()},
        {disconnection, now.connectionStatus() == VumoConnectionStatus::notConnected},
        {connectionError, now.connectionStatus() == VumoConnectionStatus::error},
        {connectionSuccessful, now.connectionStatus() == VumoConnectionStatus::connected},
        {shortCircuit, hasShortCircuit(now)},
        {identifyingModule, now.identifyingModule().has_value()},
    };
    for (const auto& [mode, holds] : byPriority) {
        if (holds && !notices_[mode].isDismissed) {
            return mode;
        }
    }
    return hidden;
}

void InfoBarModel::startModeTimeout() {
    modeTimer_.reset();
    if (const auto timeout = timeouts.find(mode_); timeout != timeouts.end()) {
        modeTimer_ = clock().after(timeout->second, [this] {
            notices_[mode_].isDismissed = true;
            update();
        });
    }
}

} // namespace vumo::field
