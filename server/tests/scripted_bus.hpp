#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "bus/tasks/executor.hpp"
#include "bus/telegram.hpp"
#include "server/state.hpp"

namespace vumo::server {

/// A `State` whose connections all lead to one bus that the test scripts, on the test's own thread and clock.
class ScriptedBus final : public bus::Transport {
public:
    struct Telegram {
        unsigned station = 0;
        std::string payload;
    };

    /// By default an agent that pauses stays paused.
    explicit ScriptedBus(bus::Duration agent_pause = std::chrono::hours(1))
        : state(
              io.get_executor(), [this](const ConnectionAddress&) { return make_runner(); }, [this] { return now; },
              agent_pause) {}

    /// The payload of the reply, or nothing for silence. Only stations of group 0 are asked.
    std::function<std::optional<std::string>(const Telegram&)> answer = [](const Telegram&) { return "1234"; };

    /// Ends every exchange instead, while it is set.
    std::optional<bus::ErrorKind> failure;
    /// How a serial line's own question is answered: by default the adapter's echo answers it.
    std::optional<bus::ErrorKind> line_failure;

    std::size_t exchanges = 0;
    std::size_t disconnects = 0;
    bus::Instant now{};

    boost::asio::io_context io;
    State state;

    /// From now on an exchange ends only when `release` is called.
    void hold() { gate_.expires_at(bus::Instant::max()); }

    void release() {
        gate_.expires_at(bus::Instant::min());
        settle();
    }

    /// Runs until everything waits.
    void settle() {
        io.restart();
        io.poll();
    }

    /// For an agent, which may never come to wait. False if the condition does not come true within a great many turns.
    bool run_until(const std::function<bool()>& condition) {
        constexpr int most_turns = 100'000;
        io.restart();
        for (int turn = 0; turn < most_turns && !condition(); ++turn) {
            io.poll_one();
        }
        return condition();
    }

    Async<bus::Result<bus::Bytes>> send_message(bus::ByteView message, bool) override {
        ++exchanges;
        if (gate_.expiry() == bus::Instant::max()) {
            co_await gate_.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
        }
        if (failure) {
            co_return bus::fail(*failure);
        }
        const bool in_group_0 = message[1] < bus::group_byte_mark;
        const auto reply = in_group_0 ? answer({message[1], {message.begin() + 2, message.end() - 2}}) : std::nullopt;
        if (!reply) {
            co_return bus::fail(bus::ErrorKind::Silent);
        }
        co_return bus::frame_module_reply(bus::as_bytes(*reply));
    }

    Async<bus::Result<bus::CentralUnit>> get_central_unit() override {
        if (line_failure) {
            co_return bus::fail(*line_failure);
        }
        co_return bus::CentralUnit{};
    }
    void disconnect() override { ++disconnects; }

private:
    TaskRunner make_runner() {
        return [this](bus::NetTask task, const ResultCache& cache) -> Async<TaskOutcome> {
            co_return TaskOutcome{.update = co_await bus::run_bus_task(
                                      std::get<bus::ModuleTask>(std::move(task)).task, *this,
                                      [&cache](const bus::BusUnit& unit) { return cache.module_info(unit); })};
        };
    }

    boost::asio::steady_timer gate_{io};
};

} // namespace vumo::server
