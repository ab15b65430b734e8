#include "server/handler/task_runner.hpp"

#include "bus/net/net_transport.hpp"
#include "bus/serial/serial_connection.hpp"
#include "bus/tasks/executor.hpp"

namespace vumo::server {
namespace {

bus::ModuleInfoLookup module_info_of(const ResultCache& cache) {
    return [&cache](const bus::BusUnit& unit) { return cache.module_info(unit); };
}

} // namespace

TaskRunner make_task_runner(const bus::Executor& executor, const ConnectionAddress& address,
                            const ServerSettings& settings) {
    if (const auto* key = std::get_if<NetConnectionKey>(&address)) {
        auto net =
            std::make_unique<bus::NetTransport>(executor, bus::NetSettings{.address = key->ip, .port = key->port});
        return [net = std::move(net)](bus::NetTask task, const ResultCache& cache) -> Async<TaskOutcome> {
            const auto changes_before = net->units_changed();
            auto update = co_await bus::run_net_bus_task(std::move(task), *net, module_info_of(cache));
            co_return TaskOutcome{.update = std::move(update), .other_units = net->units_changed() != changes_before};
        };
    }
    const auto& key = std::get<SerialConnectionKey>(address);
    // The key names the device itself: a name that leads to none has been refused with the request that gave it.
    auto serial = std::make_unique<bus::SerialConnection>(
        executor, bus::SerialSettings{.port_name = key.port_name,
                                      .baud_rate = key.baud_rate,
                                      .reply_timeout = settings.serial_reply_timeout});
    return [serial = std::move(serial)](bus::NetTask task, const ResultCache& cache) -> Async<TaskOutcome> {
        co_return TaskOutcome{.update = co_await bus::run_bus_task(std::get<bus::ModuleTask>(std::move(task)).task,
                                                                   *serial, module_info_of(cache))};
    };
}

} // namespace vumo::server
