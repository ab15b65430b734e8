#include <algorithm>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <modbus.h>
#include <sched.h>

#include "benchmarks/figure.hpp"
#include "bus/net/net_transport.hpp"
#include "bus/operations/module.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tests/support/event_loop.hpp"
#include "platform/storage/descriptor.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/private_home.hpp"

namespace {

using namespace vumo;
using namespace vumo::bus;

constexpr VumoAddr module_address{.group = 0, .station = 1};
constexpr VumoAddr empty_address{.group = 0, .station = 2};
constexpr ParamNumber param = 5;
constexpr int serial_runs = 31;
constexpr int tcp_runs = 125;
constexpr int reads_per_run = 500;

void require(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(what);
    }
}

double in_seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

sim::Scenario one_module() {
    return sim::parse_scenario(R"({"modules": [{"type": "QX2", "address": "00:01"}]})");
}

void measure_serial() {
    const sim::Simulator building(one_module(), {.echo = true, .paced = true});
    EventLoop loop;
    SerialConnection serial(loop.executor(), {.port_name = building.serial_path()});
    const auto read = [&](VumoAddr unit) { return loop.run(read_param(serial, unit, MemType::Ram, param)); };

    const double answered =
        bench::median_seconds(serial_runs, [&] { require(read(module_address).has_value(), "A serial read failed"); });
    const auto exchange = building.telegrams().back();
    bench::report(
        {.name = "Bus: one read at 4800 baud",
         .measured = answered,
         .reference_name = "its bytes on the wire",
         .reference = in_seconds(wire_time(exchange.request.size() + exchange.reply.size(), default_baud_rate)),
         .goal = 1.05});

    const double silent = bench::median_seconds(serial_runs, [&] {
        require(read(empty_address) == fail(ErrorKind::Silent), "An empty address was not silent");
    });
    bench::report({.name = "Bus: a silent address at 4800 baud",
                   .measured = silent,
                   .reference_name = "its request and one time-out",
                   .reference = in_seconds(wire_time(exchange.request.size(), default_baud_rate) +
                                           reply_timeout(default_baud_rate)),
                   .goal = 1.05});
}

/// The yardstick: a Modbus client, and its server on another thread, as the simulator is.
class ModbusPair {
public:
    ModbusPair() : server_(context_for(0)), listener_(modbus_tcp_listen(server_.get(), 1)) {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        require(::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &size) == 0, "Cannot listen");
        client_ = context_for(ntohs(address.sin_port));
        require(modbus_connect(client_.get()) == 0, "Cannot connect");
        thread_ = std::jthread([this] { serve(); });
    }

    /// The server's thread ends with the connection.
    ~ModbusPair() { modbus_close(client_.get()); }

    bool read() {
        std::uint16_t value = 0;
        return modbus_read_registers(client_.get(), param, 1, &value) == 1;
    }

private:
    using Context = std::unique_ptr<modbus_t, decltype([](modbus_t* context) { modbus_free(context); })>;

    static Context context_for(int port) { return Context(modbus_new_tcp("127.0.0.1", port)); }

    void serve() {
        int listener = listener_.get();
        const platform::Descriptor connection(modbus_tcp_accept(server_.get(), &listener));
        const std::unique_ptr<modbus_mapping_t, decltype(&modbus_mapping_free)> registers(
            modbus_mapping_new(0, 0, param + 1, 0), modbus_mapping_free);
        std::array<std::uint8_t, MODBUS_TCP_MAX_ADU_LENGTH> request{};
        for (int size = 0; (size = modbus_receive(server_.get(), request.data())) > 0;) {
            modbus_reply(server_.get(), request.data(), size, registers.get());
        }
    }

    Context server_;
    platform::Descriptor listener_;
    Context client_;
    std::jthread thread_;
};

Async<bool> read_many(Transport& bus) {
    for (int count = 0; count < reads_per_run; ++count) {
        if (!co_await read_param(bus, module_address, MemType::Ram, param)) {
            co_return false;
        }
    }
    co_return true;
}

double median_of(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// Keeps the calling thread, and every thread that it starts from now on, on the processor that it runs on. Each read
/// over loopback wakes the other end of the connection; on another processor that wake-up, which the scheduler decides
/// and the other work of the machine delays, took more time than either program's own work, and the two pairs of
/// threads seldom met the same placement. On one processor both pairs pay the same for it.
void stay_on_this_processor() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(::sched_getcpu(), &processors);
    require(::sched_setaffinity(0, sizeof processors, &processors) == 0, "Cannot choose a processor");
}

void measure_tcp() {
    stay_on_this_processor();
    const sim::Simulator building(one_module());
    EventLoop loop;
    NetTransport net(loop.executor(), {.address = building.net_host(), .port = building.net_port()});
    const auto run_ours = [&] { require(loop.run(read_many(net)), "A read failed"); };
    ModbusPair modbus;
    const auto run_theirs = [&] {
        for (int count = 0; count < reads_per_run; ++count) {
            require(modbus.read(), "A Modbus read failed");
        }
    };

    // Until its record of the traffic is full, the simulator pays for fresh memory with every read.
    for (std::size_t reads = 0; reads < sim::history_capacity; reads += reads_per_run) {
        run_ours();
    }
    run_theirs();
    // In short turns, so that both meet the same load of the machine, and a moment of its other work falls on a few
    // turns, which the median leaves out.
    std::vector<double> ours;
    std::vector<double> theirs;
    for (int run = 0; run < tcp_runs; ++run) {
        ours.push_back(bench::median_seconds(1, run_ours));
        theirs.push_back(bench::median_seconds(1, run_theirs));
    }
    bench::report({.name = "Bus: single reads over loopback TCP",
                   .unit = bench::Unit::PerSecond,
                   .measured = reads_per_run / median_of(ours),
                   .reference_name = "libmodbus",
                   .reference = reads_per_run / median_of(theirs)});
}

} // namespace

int main() {
    const test::PrivateHome home;
    measure_serial();
    measure_tcp();
}
