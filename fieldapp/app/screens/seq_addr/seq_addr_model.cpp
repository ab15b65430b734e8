#include "fieldapp/app/screens/seq_addr/seq_addr_model.hpp"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

QList<int> without(std::span<const int> all, std::span<const int> allowed) {
    QList<int> rest;
    std::ranges::set_difference(all, allowed, std::back_inserter(rest));
    return rest;
}

} // namespace

void SeqAddrModel::start() {
    connect(&state(), &VumoState::globalChanged, this, &SeqAddrModel::handleCooldown);
    followVumoState();
    handleCooldown();
}

void SeqAddrModel::handleCooldown() {
    const auto end = state().seqAddrCooldownEnd();
    if (std::exchange(lastCooldownEnd_, end) == end) {
        return;
    }
    cooldownTimer_.reset();
    if (end && *end > clock().now()) {
        cooldownTimer_ = clock().after(std::chrono::ceil<std::chrono::milliseconds>(*end - clock().now()), [this] {
            cooldownTimer_.reset();
            emit changed();
        });
    }
}

bool SeqAddrModel::isOngoing() const {
    return state().seqAddrStatus() == ProcessStatus::ongoing;
}

bool SeqAddrModel::isLocked() const {
    return state().isBlocked() && !isOngoing();
}

int SeqAddrModel::groupAddress() const {
    return state().seqAddrAddress().group;
}

int SeqAddrModel::stationAddress() const {
    return state().seqAddrAddress().station;
}

QList<int> SeqAddrModel::disabledGroups() {
    return without(allGroupAddresses, standardGroupAddresses);
}

QList<int> SeqAddrModel::disabledStations() {
    return without(allStationAddresses, addressableStationAddresses);
}

bool SeqAddrModel::hasPrevious() const {
    return previousSeqAddrAddress(state().seqAddrAddress()).has_value();
}

bool SeqAddrModel::hasNext() const {
    return nextSeqAddrAddress(state().seqAddrAddress()).has_value();
}

QString SeqAddrModel::buttonText() const {
    return isRunning(state().seqAddrStatus()) ? "Stop" : "Start";
}

bool SeqAddrModel::buttonIsEnabled() const {
    return isOngoing() || (!state().isBlocked() && !cooldownTimer_);
}

QString SeqAddrModel::buttonTooltip() const {
    const bool mustWait = cooldownTimer_ && !state().isBlocked();
    return mustWait ? "You need to wait a few seconds before starting another addressing." : QString();
}

bool SeqAddrModel::showsTable() const {
    return isOngoing() || !state().seqAddrResultsOrder().empty();
}

void SeqAddrModel::setGroupAddress(int group) {
    if (group != groupAddress() && std::ranges::binary_search(standardGroupAddresses, group)) {
        controller().setSeqAddrAddress({group, stationAddress()});
    }
}

void SeqAddrModel::setStationAddress(int station) {
    if (station != stationAddress() && std::ranges::binary_search(addressableStationAddresses, station)) {
        controller().setSeqAddrAddress({groupAddress(), station});
    }
}

void SeqAddrModel::goToPrevious() {
    if (const auto address = previousSeqAddrAddress(state().seqAddrAddress())) {
        controller().setSeqAddrAddress(*address);
    }
}

void SeqAddrModel::goToNext() {
    if (const auto address = nextSeqAddrAddress(state().seqAddrAddress())) {
        controller().setSeqAddrAddress(*address);
    }
}

void SeqAddrModel::pressButton() {
    if (isOngoing()) {
        controller().stopSeqAddr();
    } else if (buttonIsEnabled()) {
        controller().startSeqAddr(state().seqAddrAddress());
    }
}

} // namespace vumo::field
