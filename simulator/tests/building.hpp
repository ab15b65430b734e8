#pragma once

#include <string>
#include <string_view>

#include "bus/codec/numbers.hpp"
#include "bus/telegram.hpp"
#include "simulator/links/net/net_session.hpp"
#include "simulator/links/shared_bus.hpp"
#include "simulator/scenario/scenario.hpp"
#include "simulator/unit_handle.hpp"

namespace vumo::sim::test {

using namespace std::chrono_literals;
using enum bus::MemType;

/// From "C0 01 05".
inline Bytes bytes_of(std::string hex) {
    std::erase(hex, ' ');
    return bus::bytes_from_hex(hex).value();
}

/// The devices without sockets or a thread, under a clock that stands still.
class Building {
public:
    explicit Building(const Scenario& scenario) : bus_(scenario, stopped_clock()) {
        command(bus::NetCommand::OpenBusHandle, {"1", "300"});
    }

    /// One module of this description behind a factory-new central unit.
    static Scenario with(std::string_view module) {
        return parse_scenario("{\"modules\":[" + std::string{module} + "]}");
    }

    UnitHandle operator[](std::size_t index) {
        return bus_.get([&](FieldBus& units) { return UnitHandle{bus_, *units.modules().at(index)}; });
    }

    UnitHandle central() {
        return bus_.get([&](FieldBus& units) { return UnitHandle{bus_, units.central()}; });
    }

    void skip(Duration time) { bus_.skip(time); }

    void set_faults(const BusFaults& faults) {
        bus_.use([&](FieldBus& units) { units.faults = faults; });
    }

    Bytes transmit(const Bytes& telegram) {
        return bus_.get([&](FieldBus& units) { return units.transmit(Link::Serial, telegram).reply; });
    }

    /// The reply's payload, "silent" or "garbled". "0:0" is group 0 and "64:0" every group.
    std::string ask(std::string_view address, std::string_view payload) {
        const Bytes reply = transmit(telegram(address, payload));
        const auto checked = bus::check_module_reply(reply);
        return reply.empty() ? "silent" : checked ? std::string{bus::as_chars(*checked)} : "garbled";
    }

    static Bytes telegram(std::string_view address, std::string_view payload) {
        const bus::BusUnit unit = address == "0:0" ? bus::ZeroShort{} : bus::parse_vumo_addr(address).value();
        return bus::frame_telegram_bytes({.unit = unit}, bus::as_bytes(payload));
    }

    NetResponse respond(bus::NetCommand code, bus::NetFields fields) {
        return bus_.get([&](FieldBus& units) { return session_.run(units, {code, 7, fields}); });
    }

    /// The reply's data fields joined by "|", "no reply" or "garbled".
    std::string command(bus::NetCommand code, bus::NetFields fields = {}) {
        const Bytes frame = respond(code, std::move(fields)).frame;
        const auto reply = bus::split_net_frame(frame);
        if (!reply) {
            return frame.empty() ? "no reply" : "garbled";
        }
        std::string text = reply->at(1);
        for (std::size_t index = 2; index < reply->size(); ++index) {
            text += "|" + (*reply)[index];
        }
        return text;
    }

    std::string general_message(std::string_view address, std::string_view payload, const std::string& flag = "@") {
        return command(bus::NetCommand::GeneralMessage,
                       {"1", "0", "0", "0", flag, bus::hex_text(telegram(address, payload))});
    }

private:
    SharedBus bus_;
    NetSession session_{false};
};

} // namespace vumo::sim::test
