#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bus/net/net_transport.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tests/support/event_loop.hpp"
#include "bus/tests/support/values.hpp"

namespace vumo::bus {

/// The input and output that a transport is expected to do, step by step, and what comes of each step.
class Conversation {
public:
    enum class Action { Open, Discard, Write, Read };

    struct Step {
        Action action;
        Bytes bytes;
        /// In place of `bytes`: a request with any id, or a reply with the id of the last request.
        std::optional<NetFields> fields;
        std::optional<NetCommand> command;
        std::error_code error;
        Duration takes{};
    };

    Conversation& open();
    Conversation& discard();
    Conversation& expect(Bytes bytes);
    Conversation& reply(Bytes bytes);
    Conversation& silence();
    Conversation& failure(Action action, std::error_code error);

    /// The last step takes this long.
    Conversation& taking(Duration duration);
    Conversation& then(const Conversation& rest);

    // On a serial line: a whole telegram, one with this payload for `module`, and a reply with this payload.
    Conversation& send(Bytes telegram);
    Conversation& ask(std::string_view payload);
    Conversation& answer(std::string_view payload);

    // With a central unit.
    Conversation& connect();
    Conversation& grant_handle();
    Conversation& request(NetCommand command, NetFields fields = {});
    Conversation& respond(NetFields fields);

    /// One conversation for each step: it ends with that step failing.
    std::vector<Conversation> with_each_step_failing(std::error_code error) const;

    const std::vector<Step>& steps() const { return steps_; }

    static constexpr VumoAddr module{.group = 0, .station = 1};
    static constexpr auto handle = "7";

private:
    Conversation& add(Step step);

    std::vector<Step> steps_;
};

std::ostream& operator<<(std::ostream& out, const Conversation& conversation);

/// Plays the other end of a conversation, on a clock of its own, and fails the test if the transport strays from it
/// or leaves any of it out.
class Peer : public EventLoop {
public:
    explicit Peer(Conversation conversation) : conversation_(std::move(conversation)) {}
    Peer(const Peer&) = delete;
    ~Peer();

    SerialConnection serial(unsigned baud_rate = default_baud_rate);
    NetTransport net();
    /// The same, for a user that keeps it where it cannot be moved.
    std::unique_ptr<NetTransport> owned_net();
    /// The link alone, without what a transport adds to it.
    NetLink link();

    void let_pass(Duration duration) { now_ += duration; }

    /// How long each read so far was prepared to wait.
    const std::vector<Duration>& read_timeouts() const { return read_timeouts_; }

    int open_streams() const { return open_streams_; }

private:
    class Port;

    /// Throws if the conversation does not go on with this action.
    const Conversation::Step& next(Conversation::Action action);
    IoResult<std::unique_ptr<SerialPort>> open();
    Async<IoResult<std::unique_ptr<Stream>>> connect();

    Conversation conversation_;
    std::size_t position_ = 0;
    Instant now_;
    std::uint8_t last_id_ = 0;
    std::vector<Duration> read_timeouts_;
    int open_streams_ = 0;
};

} // namespace vumo::bus
