#include "bus/net/net_transport.hpp"

#include <algorithm>
#include <vector>

#include "bus/net/commands.hpp"

namespace vumo::bus {
namespace {

constexpr VumoAddr usual_vr2_address{.group = 0, .station = 60};
constexpr VumoAddr usual_kv_address{.group = 0, .station = 63};

bool can_name_own_address(const PlcVersion& identity) {
    return (identity.device_type == DeviceType::KV3 && identity.version >= Version{.major = 1, .minor = 33}) ||
           (identity.device_type == DeviceType::VR2 && identity.version >= Version{.major = 2, .minor = 2});
}

std::vector<BusUnit> usual_addresses(const DeviceType& type) {
    switch (type.code()) {
    case DeviceType::KV2:
    case DeviceType::KV3:
        return {usual_kv_address};
    case DeviceType::VR2:
        return {usual_vr2_address};
    default:
        return {usual_vr2_address, usual_kv_address};
    }
}

std::vector<BusUnit> candidate_addresses(const DeviceType& type, const std::optional<BusUnit>& last_found) {
    auto candidates = usual_addresses(type);
    if (last_found && std::ranges::find(candidates, *last_found) == candidates.end()) {
        candidates.insert(candidates.begin(), *last_found);
    }
    return candidates;
}

Async<Result<BusUnit>> probe_for(NetLink& link, PlcVersion identity, std::vector<BusUnit> candidates) {
    for (const auto& candidate : candidates) {
        const auto text = co_await enquire_type_at(link, candidate);
        if (!text && text.error() != ErrorKind::Silent) {
            co_return fail(text.error());
        }
        const auto found = text ? parse_plc_version(*text) : std::nullopt;
        if (found && found->device_type == identity.device_type && found->version == identity.version) {
            co_return candidate;
        }
    }
    co_return fail(ErrorKind::UnknownCentralVumoAddr);
}

} // namespace

NetTransport::NetTransport(const Executor& executor, const NetSettings& settings)
    : link_(executor, settings), clock_(settings.clock) {
    link_.set_resend_check([this] { return may_resend(); });
}

NetTransport::NetTransport(NetLink::Connector connect, const NetSettings& settings)
    : link_(std::move(connect), settings), clock_(settings.clock) {
    link_.set_resend_check([this] { return may_resend(); });
}

Async<Result<Bytes>> NetTransport::send_message(ByteView message, bool expect_reply) {
    if (message.empty()) {
        co_return fail(ErrorKind::FailedSending);
    }
    auto reply = co_await send_general_message(link_, message, !expect_reply);
    if (!reply && reply.error() == ErrorKind::Silent && !expect_reply) {
        co_return Bytes{};
    }
    co_return reply;
}

Async<Result<CentralUnit>> NetTransport::get_central_unit() {
    const auto identity = co_await read_central_identity();
    if (!identity) {
        co_return fail(identity.error());
    }
    co_return CentralUnit{.device_type = identity->device_type, .firmware_version = identity->version};
}

void NetTransport::disconnect() {
    link_.disconnect();
}

Async<Result<PlcVersion>> NetTransport::read_central_identity() {
    if (!has_confirmed_connection()) {
        const auto confirmed = co_await confirm_unit();
        if (!confirmed) {
            co_return fail(confirmed.error());
        }
        co_return confirmed->first;
    }
    if (identity_ && is_fresh(identity_->stored)) {
        co_return identity_->value;
    }
    const auto identity = co_await ask_identity(link_);
    if (identity) {
        identity_ = {.value = *identity, .stored = clock_()};
    }
    co_return identity;
}

Async<Result<std::pair<PlcVersion, bool>>> NetTransport::confirm_unit() {
    const auto identity = co_await ask_identity(link_);
    if (!identity) {
        co_return fail(identity.error());
    }
    // The identity went out on the connection that is open now, whichever it is.
    const auto asked_on = link_.connections_opened();
    bool stands = !identity_ || identity_->value == *identity;
    if (const auto known = last_found_address(); stands && known) {
        if (can_name_own_address(*identity)) {
            const auto own = co_await ask_own_address(link_);
            if (!own) {
                co_return fail(own.error());
            }
            stands = *own == *known;
        } else {
            // After the identity, so that nothing reaches the known address before the unit has been found the same.
            const auto text = co_await enquire_type_at(link_, *known);
            if (!text && text.error() != ErrorKind::Silent) {
                co_return fail(text.error());
            }
            const auto found = text ? parse_plc_version(*text) : std::nullopt;
            stands = found && found->device_type == identity->device_type && found->version == identity->version;
        }
    }
    if (!stands) {
        unconfirmed_address_ = last_found_address();
        address_.reset();
        ++units_changed_;
    }
    identity_ = {.value = *identity, .stored = clock_()};
    if (link_.connections_opened() == asked_on) {
        confirmed_on_ = asked_on;
    }
    co_return std::pair{*identity, stands};
}

Async<Result<bool>> NetTransport::may_resend() {
    if (!identity_ && !address_) {
        co_return true;
    }
    const auto confirmed = co_await confirm_unit();
    if (!confirmed) {
        co_return fail(confirmed.error());
    }
    co_return confirmed->second;
}

Async<Result<bool>> NetTransport::confirm_connection() {
    if (has_confirmed_connection()) {
        co_return true;
    }
    const auto confirmed = co_await confirm_unit();
    if (!confirmed) {
        co_return fail(confirmed.error());
    }
    co_return confirmed->second;
}

Async<Result<BusUnit>> NetTransport::find_central_address() {
    if (last_found_address() && !has_confirmed_connection()) {
        if (const auto confirmed = co_await confirm_unit(); !confirmed) {
            co_return fail(confirmed.error());
        }
    }
    if (const auto known = last_found_address(); known && is_fresh(address_->stored)) {
        co_return *known;
    }
    const auto found = co_await discover_address();
    address_ = {.value = found ? std::optional(*found) : std::nullopt, .stored = clock_()};
    if (found) {
        unconfirmed_address_.reset();
    }
    co_return found;
}

Async<Result<BusUnit>> NetTransport::discover_address() {
    const auto identity = co_await read_central_identity();
    if (!identity) {
        co_return fail(identity.error());
    }
    if (can_name_own_address(*identity)) {
        co_return co_await ask_own_address(link_);
    }
    const auto last_found = last_found_address() ? last_found_address() : unconfirmed_address_;
    co_return co_await probe_for(link_, *identity, candidate_addresses(identity->device_type, last_found));
}

Async<Result<bool>> NetTransport::scan_central_unit_vumo_addr(BusUnit unit) {
    if (last_found_address() && !has_confirmed_connection()) {
        if (const auto confirmed = co_await confirm_unit(); !confirmed) {
            co_return fail(confirmed.error());
        }
    }
    if (!address_) {
        // Its outcome is in the cache. After one failure, the rest of a scan does not search again.
        std::ignore = co_await find_central_address();
    }
    if (const auto known = last_found_address()) {
        co_return unit == *known;
    }
    const auto identity = co_await read_central_identity();
    if (!identity) {
        co_return fail(identity.error());
    }
    const auto text = co_await enquire_type_at(link_, unit);
    if (!text) {
        co_return text.error() == ErrorKind::Silent ? Result<bool>(false) : fail(text.error());
    }
    const auto found = parse_plc_version(*text);
    if (!found) {
        co_return fail(ErrorKind::InvalidReply);
    }
    const bool is_central_unit = found->device_type == identity->device_type;
    if (is_central_unit) {
        address_ = {.value = unit, .stored = clock_()};
    }
    co_return is_central_unit;
}

} // namespace vumo::bus
