#pragma once

#include <functional>
#include <optional>

#include "bus/net/net_transport.hpp"
#include "bus/operations/module_info.hpp"
#include "bus/tasks/cache_update.hpp"
#include "bus/tasks/task.hpp"
#include "bus/transport.hpp"

namespace vumo::bus {

/// What the handler knows about a unit. Only a range read asks.
using ModuleInfoLookup = std::function<ModuleInfo(const BusUnit&)>;

/// Carries a task out, answers it on its `tx`, and gives back what there is to cache.
Async<std::optional<CacheUpdate>> run_bus_task(Task task, Transport& bus, ModuleInfoLookup module_info);
Async<std::optional<CacheUpdate>> run_net_bus_task(NetTask task, NetTransport& net, ModuleInfoLookup module_info);

} // namespace vumo::bus
