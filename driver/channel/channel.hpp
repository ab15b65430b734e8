#pragma once

#include <expected>
#include <memory>
#include <mutex>
#include <optional>

#include "driver/channel/connection.hpp"
#include "driver/setup/vumo_setup.hpp"
#include "driver/status/published_bus.hpp"

namespace vumo::driver {

template <class Value = void>
using TOutcome = std::expected<Value, VumoError>;

/// The target with each 0 and each empty port name replaced by the setup's value.
[[nodiscard]] TTarget CompleteTarget(TTarget target, const TVumoDefaults& defaults);

/// Whether the numbers of a completed target are possible ones.
[[nodiscard]] bool IsUsable(const TTarget& target);

/// The setup as the library sees it: it has no window in which to complain of invalid values.
[[nodiscard]] TVumoSetup LoadSetup();

/// One open bus. It checks each call, follows the driver's setup and keeps its shared record current.
/// Calls from several threads take turns.
class TChannel {
public:
    /// `requested` is what the application asked for, and `opened` the open connection to its completed form.
    TChannel(int handle, TTarget requested, TVumoSetup setup, std::unique_ptr<TConnection> opened);

    TOutcome<std::string> Enquire(int group, int station);
    TOutcome<bus::Word> Read(int group, int station, bus::MemType memory, int parameter);
    TOutcome<> Write(int group, int station, bus::MemType memory, int parameter, int value);

private:
    struct TCall {
        int Group = 0;
        int Station = 0;
        std::optional<int> Parameter;
        int Value = 0;
    };

    /// `attempt` makes the call on the unit and gives a `bus::Result<Value>`.
    template <class Value, class Attempt>
    TOutcome<Value> Communicate(const TCall& call, const Attempt& attempt);

    void FollowSetup();
    void MeasureCycle(const TCall& call, std::uint32_t now);
    [[nodiscard]] int Repeats() const;

    std::mutex FMutex;
    TTarget FRequested;
    TVumoSetup FSetup;
    TTarget FTarget;
    std::unique_ptr<TConnection> FConnection;
    TPublishedBus FPublished;
    /// The table is opened after the setup was first read, so the first call reads that once more.
    std::optional<std::int32_t> FSeenReInitCounter;
    std::optional<std::uint32_t> FCycleStart;
};

} // namespace vumo::driver
