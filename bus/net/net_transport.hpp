#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "bus/address.hpp"
#include "bus/net/net_link.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

/// The bus through a central unit's network interface.
///
/// The central unit is itself a unit on the bus, and commands for it must name its bus address. This class finds that
/// address and remembers it, and the unit's identity, across reconnections: but as another central unit may answer
/// at the same host and port after one (a unit that was swapped, or a laptop taken to another building whose unit
/// keeps the factory address), neither is trusted on a new connection until the unit there has been asked who it is.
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

    /// For a user that names the central unit's address itself: asks the unit behind a new connection who it is
    /// before anything else goes out there, as a request that names the known address does, and where an address has
    /// been found, whether it is still there. False where another unit answers than the one that was there before;
    /// the caches then describe the new one.
    Async<Result<bool>> confirm_connection();

    /// Counts the times that another unit was found behind a new connection than the one that the caches described,
    /// so that a user who keeps what it read of the units can tell when none of it stands.
    std::uint64_t units_changed() const { return units_changed_; }

private:
    template <typename Value>
    struct Cached {
        Value value;
        Instant stored;
    };

    bool is_fresh(Instant stored) const { return clock_() < stored + cache_lifetime; }
    /// A connection that the central unit has closed is confirmed no longer, so that nothing kept of its unit is
    /// given as what the unit says now.
    bool has_confirmed_connection() { return link_.is_connected() && link_.connections_opened() == confirmed_on_; }
    /// Asks the unit behind the present connection for its identity, and for its address where it can name it or
    /// else asks the type at the known address, and forgets both caches where they describe another unit. Gives the
    /// identity and whether the caches still stand.
    Async<Result<std::pair<PlcVersion, bool>>> confirm_unit();
    /// For the link: a request may be sent again on a new connection only while the unit there is the known one.
    Async<Result<bool>> may_resend();
    std::optional<BusUnit> last_found_address() const { return address_ ? address_->value : std::nullopt; }
    Async<Result<BusUnit>> discover_address();

    NetLink link_;
    Clock clock_;
    std::optional<Cached<PlcVersion>> identity_;
    /// The outcome of the last search, which holds no address if it failed.
    std::optional<Cached<std::optional<BusUnit>>> address_;
    /// The address that a new connection's unit did not confirm, where the searches look first until one finds the
    /// unit: it may only have been silent there once.
    std::optional<BusUnit> unconfirmed_address_;
    /// The link's connection whose unit the caches describe.
    std::uint64_t confirmed_on_ = 0;
    std::uint64_t units_changed_ = 0;
};

} // namespace vumo::bus
