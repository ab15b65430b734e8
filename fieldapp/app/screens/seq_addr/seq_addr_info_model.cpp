#include "fieldapp/app/screens/seq_addr/seq_addr_info_model.hpp"

#include "fieldapp/app/controls/communication_error_text.hpp"
#include "fieldapp/app/controls/info_bar/short_circuit.hpp"
#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/vumo/addresses.hpp"
#include "fieldapp/app/vumo/controller/vumo_controller.hpp"

namespace vumo::field {
namespace {

// The lengths of the two animations that play once.
constexpr std::chrono::milliseconds addressingStartTime{3120};
constexpr std::chrono::milliseconds moduleAddressedTime{4320};

QString addressText(Address address) {
    return QString::fromStdString(toAddressStr(address, true));
}

/// Runs of addresses that follow one another are written as their ends: "00:01–00:12, 61:01".
QString rangesText(const std::vector<Address>& addresses) {
    QStringList ranges;
    for (std::size_t first = 0; first < addresses.size();) {
        auto last = first;
        while (last + 1 < addresses.size() && nextSeqAddrAddress(addresses[last]) == addresses[last + 1]) {
            ++last;
        }
        ranges.append(last == first ? addressText(addresses[first])
                                    : addressText(addresses[first]) + "–" + addressText(addresses[last]));
        first = last + 1;
    }
    return ranges.join(", ");
}

} // namespace

QString unconfirmedText(VumoCommunicationError unconfirmed, BusLink link) {
    // It answered the write with another word: it refused the confirmation, or stored it wrong. Any other failure
    // leaves unknown whether it took it.
    if (unconfirmed == VumoCommunicationError::invalidValue) {
        return "it did not take the confirmation of its address.";
    }
    return "whether it took the confirmation of its address is not known: " + shortErrorText(unconfirmed, link);
}

void SeqAddrInfoModel::start() {
    infoStatus_ = restingStatus();
    connect(&state(), &Observable::changed, this, &SeqAddrInfoModel::handleVumoState);
    followVumoState();
}

bool SeqAddrInfoModel::isOngoing() const {
    return state().seqAddrStatus() == ProcessStatus::ongoing;
}

bool SeqAddrInfoModel::carriesNothing() const {
    return isOngoing() && (hasShortCircuit(state()) || state().seqAddrBusFault());
}

SeqAddrInfoModel::InfoStatus SeqAddrInfoModel::restingStatus() const {
    return isOngoing() ? Waiting : NotAddressing;
}

QString SeqAddrInfoModel::text() const {
    switch (infoStatus_) {
    case NotAddressing:
        return "Choose the desired start address and then press start. Further instructions will follow.";
    case ModuleAddressed:
        return "Module successfully addressed: <b>" + takenAddress_ + "</b>";
    case AddressingFailed:
        return "A module took <b>" + takenAddress_ + "</b>, but " + failureText();
    case BusShorted:
        if (state().seqAddrBusFault() == VumoCommunicationError::silent && !hasShortCircuit(state())) {
            // Neither the adapter's echo nor any module.
            return "Nothing answers on the serial line, as on a shorted bus. No module can take an address until it "
                   "does.";
        }
        if (const auto fault = state().seqAddrBusFault(); fault && !hasShortCircuit(state())) {
            return shortErrorText(*fault, busLinkOf(controller().connectionConfig())) +
                   (isLinkLost(*fault) ? ": no telegram reaches the bus." : ": the bus carries no telegram.") +
                   " No module can take an address until it does.";
        }
        if (const auto text = shortCircuitText(state()); !text.isEmpty()) {
            return text + ". No module can take an address until the short circuit is cleared.";
        }
        return QString("VUMO bus short circuit") +
               ". No module can take an address until the short circuit is cleared.";
    case AddressingStart:
    case Waiting:
        break;
    }
    return "All connected modules should blink. Press for <b>1 second</b> to take address <b>" +
           addressText(state().seqAddrAddress()) + "</b>, or<br><b>3 seconds</b> to also perform function test.";
}

QString SeqAddrInfoModel::failureText() const {
    if (unconfirmed_) {
        return unconfirmedText(*unconfirmed_, busLinkOf(controller().connectionConfig()));
    }
    const auto error = failure_.value_or(VumoCommunicationError::silent);
    using enum VumoCommunicationError;
    if (error == doubleAddressing) {
        return "another module answers there too.";
    }
    // The module took the address in any case; a failure to ask it there, or to read its answer, says nothing of
    // whether it answers.
    const auto words = shortErrorText(error, busLinkOf(controller().connectionConfig()));
    switch (error) {
    case silent:
        return "it does not answer there: " + words;
    case invalidValue:
        return "its answer there makes no sense: " + words;
    case invalidReply:
        return "its answer there could not be read: " + words;
    default:
        return "whether it answers there could not be checked: " + words;
    }
}

QString SeqAddrInfoModel::skippedText() const {
    const auto& skipped = state().seqAddrSkipped();
    return skipped.empty() ? QString() : "Skipped, since modules answer there: " + rangesText(skipped);
}

void SeqAddrInfoModel::handleVumoState() {
    const auto id = state().lastAddedSeqAddrResultId();
    const auto* latest = id ? state().getSeqAddrResult(*id) : nullptr;
    const bool isShorted = carriesNothing();
    if (latest && latest->addressedTime != lastAddressedTime_) {
        lastAddressedTime_ = latest->addressedTime;
        takenAddress_ = addressText(latest->address());
        // Only a module that answers alone at its new address, and was told so where it must be, has been addressed.
        failure_ = latest->device ? std::nullopt : std::optional(latest->device.error());
        unconfirmed_ = latest->device ? latest->unconfirmed : std::nullopt;
        enter(failure_ || unconfirmed_ ? AddressingFailed : ModuleAddressed);
    } else if (infoStatus_ == ModuleAddressed && id &&
               (!latest || (!latest->device && isModulesAnswer(latest->device.error())))) {
        // Asked there again, it no longer answers alone, as where a module that was silent when the address was
        // offered answers too; or its row has gone, since it answers no more.
        failure_ = latest ? latest->device.error() : VumoCommunicationError::silent;
        unconfirmed_.reset();
        enter(AddressingFailed);
    } else if (latest && !failure_ && latest->unconfirmed != unconfirmed_ &&
               (infoStatus_ == ModuleAddressed || infoStatus_ == AddressingFailed)) {
        // A repeated confirmation showed that the module holds it after all, or no longer.
        unconfirmed_ = latest->unconfirmed;
        enter(unconfirmed_ ? AddressingFailed : ModuleAddressed);
    } else if (isShorted != (infoStatus_ == BusShorted)) {
        enter(isShorted ? BusShorted : restingStatus());
    } else if (infoStatus_ == NotAddressing && isOngoing()) {
        enter(AddressingStart);
    } else if (infoStatus_ != NotAddressing && !isOngoing()) {
        enter(NotAddressing);
    }
}

void SeqAddrInfoModel::enter(InfoStatus status) {
    infoStatus_ = status;
    infoTimer_.reset();
    if (status == AddressingStart || status == ModuleAddressed || status == AddressingFailed) {
        const auto length = status == AddressingStart ? addressingStartTime : moduleAddressedTime;
        infoTimer_ = clock().after(length, [this] { enter(carriesNothing() ? BusShorted : restingStatus()); });
    }
    emit changed();
    emit phaseStarted();
}

} // namespace vumo::field
