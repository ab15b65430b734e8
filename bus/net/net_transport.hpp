#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "bus/address.hpp"
#include "bus/net/net_link.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

/// The bus through a central unit's network interface.
///
/// The central unit is itself a unit on the bus, and commands for it must name its bus address. This class finds that
/// address and remembers it, and the unit's identity, across reconnections.
class NetTransport final : public Transport {
public:
    /// How long the identity and the address are trusted.
    static constexpr auto cache_lifetime = std::chrono::seconds(20);

    /// Does not connect yet.
    NetTransport(const Executor& executor, const NetSettings& settings);
    NetTransport(NetLink::Connector connect, const NetSettings& settings);

    Async<Result<Bytes>> send_message(ByteView message, bool expect_reply) override;
    Async<Result<CentralUnit>> get_central_unit() override;
    void disconnect() override;

    /// For the single commands of "bus/net/commands.hpp".
    NetLink& link() { return link_; }

    Async<Result<PlcVersion>> read_central_identity();

    /// Asks firmware that can tell, and otherwise probes the usual addresses for a unit with the same identity.
    Async<Result<BusUnit>> find_central_address();

    /// Whether `unit` is the central unit. This is how one that was moved from the usual addresses is found.
    Async<Result<bool>> scan_central_unit_vumo_addr(BusUnit unit);

    /// Makes the next operation look for the address anew.
    void forget_central_address() { address_.reset(); }

private:
    template <typename Value>
    struct Cached {
        Value value;
        Instant stored;
    };

    bool is_fresh(Instant stored) const { return clock_() < stored + cache_lifetime; }
    std::optional<BusUnit> last_found_address() const { return address_ ? address_->value : std::nullopt; }
    Async<Result<BusUnit>> discover_address();

    NetLink link_;
    Clock clock_;
    std::optional<Cached<PlcVersion>> identity_;
    /// The outcome of the last search, which holds no address if it failed.
    std::optional<Cached<std::optional<BusUnit>>> address_;
};

} // namespace vumo::bus
