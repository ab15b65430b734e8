#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/scenario/scenario.hpp"
#include "simulator/traffic.hpp"
#include "simulator/unit_handle.hpp"

namespace vumo::sim {

struct Options {
    /// The serial adapter sends every telegram back before the reply.
    bool echo = false;
    /// Replies take their time on the line: at the client's baud rate on the pty, at the central unit's over TCP.
    bool paced = false;
    Clock clock = running_clock();
    /// 0 takes a free port.
    std::uint16_t net_port = 0;
    std::uint16_t control_port = 0;
};

/// A building that runs on a thread of its own, from construction to destruction. Any thread may call anything.
///
///     sim::Simulator building;
///     building.module("00:01").write(MemType::Ram, 5, 0x1234);
///     connect(building.serial_path());   // or building.net_host() and building.net_port()
class Simulator {
public:
    /// Throws `ScenarioError` for a scenario that cannot be built, and another `std::exception` without a pty or port.
    explicit Simulator(const Scenario& scenario = load_scenario("demo"), Options options = {});
    ~Simulator();

    /// The pty's device; empty while the adapter is unplugged.
    [[nodiscard]] std::string serial_path() const;
    /// A link to the device. Unlike the device's own name, it survives unplugging and plugging in.
    [[nodiscard]] std::string serial_link() const;

    /// The central unit's IP address, which a client can change; its port stays. Empty while it is unplugged.
    [[nodiscard]] std::string net_host() const;
    [[nodiscard]] std::uint16_t net_port() const;
    /// "host:port"
    [[nodiscard]] std::string net_address() const;
    [[nodiscard]] std::string control_address() const;

    /// The one module at an address such as "00:05". Throws `std::invalid_argument` for none and for several.
    [[nodiscard]] UnitHandle module(std::string_view address) const;
    /// In the scenario's order. This is the way to modules that share an address.
    [[nodiscard]] std::vector<UnitHandle> modules() const;
    [[nodiscard]] UnitHandle central() const;

    /// Replaces all faults of the line: `set_faults({.failed_send = true})`, and `set_faults({})` to mend it.
    void set_faults(const BusFaults& faults);
    void change_faults(const std::function<void(BusFaults&)>& change);

    /// Closes every connection to the central unit, which goes on listening.
    void drop_connections();
    void set_adapter_plugged(bool plugged);
    void set_echo(bool echo);

    /// Lets time pass for the devices, all at once.
    void skip(Duration time);

    /// Module telegrams from the pty and from general messages. The central unit's other commands make none.
    [[nodiscard]] std::vector<TelegramRecord> telegrams() const;
    [[nodiscard]] std::vector<CommandRecord> commands() const;
    [[nodiscard]] std::vector<WriteRecord> writes() const;
    /// Forgets the telegrams, commands and writes so far.
    void clear_traffic();

private:
    class Running;

    std::unique_ptr<Running> running_;
};

} // namespace vumo::sim
