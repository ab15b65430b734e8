#include "simulator/simulator.hpp"

#include <future>
#include <stdexcept>
#include <thread>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <fmt/format.h>

#include "simulator/links/control_link.hpp"
#include "simulator/links/net/net_link.hpp"
#include "simulator/links/serial/serial_link.hpp"
#include "simulator/written.hpp"

namespace vumo::sim {

/// The bus, its three links, and the thread on which the links do everything.
class Simulator::Running {
public:
    Running(Simulator& owner, const Scenario& scenario, Options options)
        : bus(scenario, std::move(options.clock)),
          serial(io_, bus, options.echo, options.paced),
          net(io_, bus, scenario.central.ip, options.net_port, options.paced),
          control(io_, owner, options.control_port) {
        bus.on_network_change = [this] { on_thread([this] { net.follow_central_unit(); }); };
    }

    void start() {
        thread_ = std::thread{[this] {
            const auto keep_running = asio::make_work_guard(io_);
            io_.run();
        }};
    }

    void stop() {
        io_.stop();
        thread_.join();
    }

    /// Runs `work` on the links' thread and waits for it; on that thread itself, runs it at once.
    void on_thread(const std::function<void()>& work) {
        std::packaged_task<void()> task{work};
        auto done = task.get_future();
        asio::dispatch(io_, [task = std::move(task)]() mutable { task(); });
        done.get();
    }

private:
    asio::io_context io_{1};
    std::thread thread_;

public:
    SharedBus bus;
    SerialLink serial;
    NetLink net;
    ControlLink control;
};

Simulator::Simulator(const Scenario& scenario, Options options)
    : running_(std::make_unique<Running>(*this, scenario, std::move(options))) {
    running_->start();
}

Simulator::~Simulator() {
    running_->stop();
}

std::string Simulator::serial_path() const {
    std::string path;
    running_->on_thread([&] { path = running_->serial.path(); });
    return path;
}

std::string Simulator::serial_link() const {
    return running_->serial.link();
}

std::string Simulator::net_host() const {
    const auto address = running_->bus.get([](FieldBus& bus) { return bus.central().network_address(); });
    return address ? fmt::format("{}", fmt::join(*address, ".")) : "";
}

std::uint16_t Simulator::net_port() const {
    return running_->net.port();
}

std::string Simulator::net_address() const {
    return fmt::format("{}:{}", net_host(), net_port());
}

std::string Simulator::control_address() const {
    return fmt::format("127.0.0.1:{}", running_->control.port());
}

UnitHandle Simulator::module(std::string_view address) const {
    const auto wanted = written_address(address);
    const auto found = running_->bus.get([&](FieldBus& bus) {
        std::vector<Module*> matches;
        for (const auto& module : bus.modules()) {
            if (module->address() == wanted) {
                matches.push_back(module.get());
            }
        }
        return matches;
    });
    if (found.size() != 1) {
        throw std::invalid_argument{
            fmt::format("{} at {}", found.empty() ? "no module is" : "several modules are", address)};
    }
    return {running_->bus, *found.front()};
}

std::vector<UnitHandle> Simulator::modules() const {
    return running_->bus.get([&](FieldBus& bus) {
        std::vector<UnitHandle> handles;
        for (const auto& module : bus.modules()) {
            handles.emplace_back(running_->bus, *module);
        }
        return handles;
    });
}

UnitHandle Simulator::central() const {
    return running_->bus.get([&](FieldBus& bus) { return UnitHandle{running_->bus, bus.central()}; });
}

void Simulator::set_faults(const BusFaults& faults) {
    change_faults([&](BusFaults& old_faults) { old_faults = faults; });
}

void Simulator::change_faults(const std::function<void(BusFaults&)>& change) {
    running_->bus.use([&](FieldBus& bus) { change(bus.faults); });
}

void Simulator::drop_connections() {
    running_->on_thread([&] { running_->net.drop_clients(); });
}

void Simulator::set_adapter_plugged(bool plugged) {
    running_->on_thread([&] { running_->serial.set_plugged(plugged); });
}

void Simulator::set_echo(bool echo) {
    running_->on_thread([&] { running_->serial.set_echo(echo); });
}

void Simulator::skip(Duration time) {
    running_->bus.skip(time);
}

std::vector<TelegramRecord> Simulator::telegrams() const {
    return running_->bus.get([](FieldBus& bus) { return bus.traffic.telegrams.records(); });
}

std::vector<CommandRecord> Simulator::commands() const {
    return running_->bus.get([](FieldBus& bus) { return bus.traffic.commands.records(); });
}

std::vector<WriteRecord> Simulator::writes() const {
    return running_->bus.get([](FieldBus& bus) { return bus.traffic.writes.records(); });
}

void Simulator::clear_traffic() {
    running_->bus.use([](FieldBus& bus) { bus.traffic = {}; });
}

} // namespace vumo::sim
