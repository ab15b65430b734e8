#include "bus/tests/support/conversation.hpp"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "bus/telegram.hpp"

namespace vumo::bus {
namespace {

using Action = Conversation::Action;

std::string_view name_of(Action action) {
    constexpr std::array names = {"open", "discard", "write", "read"};
    return names[std::to_underlying(action)];
}

IoResult<void> outcome_of(const Conversation::Step& step) {
    return step.error ? std::unexpected(step.error) : IoResult<void>{};
}

} // namespace

Conversation& Conversation::open() {
    return add({.action = Action::Open});
}

Conversation& Conversation::discard() {
    return add({.action = Action::Discard});
}

Conversation& Conversation::expect(Bytes bytes) {
    return add({.action = Action::Write, .bytes = std::move(bytes)});
}

Conversation& Conversation::reply(Bytes bytes) {
    return add({.action = Action::Read, .bytes = std::move(bytes)});
}

Conversation& Conversation::silence() {
    return failure(Action::Read, StreamError::TimeIsUp);
}

Conversation& Conversation::failure(Action action, std::error_code error) {
    return add({.action = action, .error = error});
}

Conversation& Conversation::taking(Duration duration) {
    steps_.back().takes = duration;
    return *this;
}

Conversation& Conversation::then(const Conversation& rest) {
    steps_.insert(steps_.end(), rest.steps_.begin(), rest.steps_.end());
    return *this;
}

Conversation& Conversation::send(Bytes telegram) {
    return discard().expect(std::move(telegram));
}

Conversation& Conversation::ask(std::string_view payload) {
    return send(frame_telegram_bytes({.unit = module}, as_bytes(payload)));
}

Conversation& Conversation::answer(std::string_view payload) {
    return reply(frame_module_reply(as_bytes(payload)));
}

Conversation& Conversation::connect() {
    return open().reply(to_bytes("VUMO"));
}

Conversation& Conversation::grant_handle() {
    return request(NetCommand::OpenBusHandle, {"1", "300"}).respond({handle});
}

Conversation& Conversation::request(NetCommand command, NetFields fields) {
    return add({.action = Action::Write, .fields = std::move(fields), .command = command});
}

Conversation& Conversation::respond(NetFields fields) {
    return add({.action = Action::Read, .fields = std::move(fields)});
}

std::vector<Conversation> Conversation::with_each_step_failing(std::error_code error) const {
    std::vector<Conversation> broken;
    Conversation so_far;
    for (const auto& step : steps_) {
        broken.push_back(Conversation(so_far).failure(step.action, error));
        so_far.add(step);
    }
    return broken;
}

Conversation& Conversation::add(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Conversation& conversation) {
    for (const auto& step : conversation.steps()) {
        out << name_of(step.action) << (step.error ? " (" + step.error.message() + ") " : " ");
    }
    return out;
}

class Peer::Port final : public SerialPort {
public:
    explicit Port(Peer& peer) : peer_(peer) { ++peer_.open_streams_; }
    ~Port() override { --peer_.open_streams_; }

    IoResult<void> discard_buffers() override { return outcome_of(peer_.next(Action::Discard)); }

    Async<IoResult<void>> write(ByteView bytes, Duration /*timeout*/) override {
        const auto& step = peer_.next(Action::Write);
        if (step.command) {
            peer_.last_id_ = u8_from_decimal(split_net_frame(bytes).value().at(1)).value();
        }
        const auto expected =
            step.command ? build_net_request(*step.command, peer_.last_id_, *step.fields) : step.bytes;
        if (!step.error) {
            EXPECT_EQ(as_chars(bytes), as_chars(expected)) << "in step " << peer_.position_;
        }
        co_return outcome_of(step);
    }

    Async<IoResult<std::size_t>> read_some(std::span<std::uint8_t> buffer, Duration timeout) override {
        peer_.read_timeouts_.push_back(timeout);
        const auto& step = peer_.next(Action::Read);
        if (step.error) {
            co_return std::unexpected(step.error);
        }
        const auto bytes = step.fields ? build_net_reply(peer_.last_id_, *step.fields) : step.bytes;
        std::ranges::copy(bytes, buffer.first(bytes.size()).begin());
        co_return bytes.size();
    }

private:
    Peer& peer_;
};

Peer::~Peer() {
    EXPECT_EQ(position_, conversation_.steps().size()) << "The conversation was cut short: " << conversation_;
}

SerialConnection Peer::serial(unsigned baud_rate) {
    const auto open_port = [this]() -> platform::Result<std::unique_ptr<SerialPort>> {
        auto port = open();
        if (!port) {
            return platform::failure("open", "the scripted port", port.error());
        }
        return std::move(*port);
    };
    return {open_port, {.baud_rate = baud_rate, .clock = [this] { return now_; }}};
}

NetTransport Peer::net() {
    return {[this](Duration /*timeout*/) { return connect(); }, {.clock = [this] { return now_; }}};
}

std::unique_ptr<NetTransport> Peer::owned_net() {
    return std::make_unique<NetTransport>([this](Duration /*timeout*/) { return connect(); },
                                          NetSettings{.clock = [this] { return now_; }});
}

NetLink Peer::link() {
    return {[this](Duration /*timeout*/) { return connect(); }, {.clock = [this] { return now_; }}};
}

const Conversation::Step& Peer::next(Action action) {
    const auto& steps = conversation_.steps();
    if (position_ == steps.size() || steps[position_].action != action) {
        throw std::logic_error(fmt::format("Unexpected {} after step {}", name_of(action), position_));
    }
    let_pass(steps[position_].takes);
    return steps[position_++];
}

IoResult<std::unique_ptr<SerialPort>> Peer::open() {
    if (const auto& step = next(Action::Open); step.error) {
        return std::unexpected(step.error);
    }
    return std::make_unique<Port>(*this);
}

Async<IoResult<std::unique_ptr<Stream>>> Peer::connect() {
    co_return open();
}

} // namespace vumo::bus
