#include "fieldapp/app/screens/seq_addr/seq_addr_info_model.hpp"

#include "fieldapp/app/state_management/vumo_state.hpp"
#include "fieldapp/app/vumo/addresses.hpp"

namespace vumo::field {
namespace {

// The lengths of the two animations that play once.
constexpr std::chrono::milliseconds addressingStartTime{3120};
constexpr std::chrono::milliseconds moduleAddressedTime{4320};

QString addressText(Address address) {
    return QString::fromStdString(toAddressStr(address, true));
}

} // namespace

void SeqAddrInfoModel::start() {
    infoStatus_ = restingStatus();
    connect(&state(), &Observable::changed, this, &SeqAddrInfoModel::handleVumoState);
    followVumoState();
}

bool SeqAddrInfoModel::isOngoing() const {
    return state().seqAddrStatus() == ProcessStatus::ongoing;
}

SeqAddrInfoModel::InfoStatus SeqAddrInfoModel::restingStatus() const {
    return isOngoing() ? Waiting : NotAddressing;
}

QString SeqAddrInfoModel::text() const {
    if (infoStatus_ == NotAddressing) {
        return "Choose the desired start address and then press start. Further instructions will follow.";
    }
    if (infoStatus_ == ModuleAddressed) {
        return "Module successfully addressed: <b>" + takenAddress_ + "</b>";
    }
    return "All connected modules should blink. Press for <b>1 second</b> to take address <b>" +
           addressText(state().seqAddrAddress()) + "</b>, or<br><b>3 seconds</b> to also perform function test.";
}

void SeqAddrInfoModel::handleVumoState() {
    const auto id = state().lastAddedSeqAddrResultId();
    const auto* latest = id ? state().getSeqAddrResult(*id) : nullptr;
    if (latest && latest->addressedTime != lastAddressedTime_) {
        lastAddressedTime_ = latest->addressedTime;
        takenAddress_ = addressText(latest->address());
        enter(ModuleAddressed);
    } else if (infoStatus_ == NotAddressing && isOngoing()) {
        enter(AddressingStart);
    } else if (infoStatus_ != NotAddressing && !isOngoing()) {
        enter(NotAddressing);
    }
}

void SeqAddrInfoModel::enter(InfoStatus status) {
    infoStatus_ = status;
    infoTimer_.reset();
    if (status == AddressingStart || status == ModuleAddressed) {
        const auto length = status == AddressingStart ? addressingStartTime : moduleAddressedTime;
        infoTimer_ = clock().after(length, [this] { enter(restingStatus()); });
    }
    emit changed();
    emit phaseStarted();
}

} // namespace vumo::field
