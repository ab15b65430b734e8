#include "bus/tasks/executor.hpp"

#include "bus/net/commands.hpp"
#include "bus/operations/central.hpp"
#include "bus/operations/module.hpp"

namespace vumo::bus {
namespace {

using Outcome = Async<std::optional<CacheUpdate>>;

/// What a write leaves known of the words that it wrote: those that the unit reported, or nothing.
CacheUpdate held_after(std::optional<BusUnit> unit, MemType mem_type, ParamRange range,
                       const Result<RangeWriteAnswer>& answer) {
    if (!answer) {
        return {unit, UnknownParamsUpdate{mem_type, range}};
    }
    return {unit, ParamRangeUpdate{mem_type, range, answer->values}};
}

CacheUpdate held_after(std::optional<BusUnit> unit, MemType mem_type, ParamNumber param,
                       const Result<WriteAnswer>& answer) {
    const ParamRange word{param, static_cast<ParamNumber>(param + 1)};
    if (!answer) {
        return {unit, UnknownParamsUpdate{mem_type, word}};
    }
    return {unit, ParamUpdate{mem_type, param, answer->value}};
}

/// Awaits a task's operation and sends the answer.
template <typename Request>
Async<Result<typename Request::Answer>> answer(Request& task, Async<Result<typename Request::Answer>> operation) {
    const auto result = co_await std::move(operation);
    task.tx(result);
    co_return result;
}

struct ModuleRunner {
    Transport& bus;
    const ModuleInfoLookup& module_info;

    Outcome operator()(GeneralMessage& task) const {
        task.tx(co_await bus.send_message(task.message, task.expect_reply));
        co_return std::nullopt;
    }

    Outcome operator()(Disconnect& /*task*/) const {
        bus.disconnect();
        co_return std::nullopt;
    }

    Outcome operator()(TypeEnquire& task) const {
        const auto text = co_await answer(task, type_enquire(bus, task.vumo_addr));
        co_return CacheUpdate{task.vumo_addr, TypeEnquiryUpdate{text}};
    }

    Outcome operator()(ExtendedEnquire& task) const {
        const auto identity = co_await answer(task, extended_enquire(bus, task.vumo_addr));
        co_return CacheUpdate{task.vumo_addr, ExtendedEnquiryUpdate{identity}};
    }

    Outcome operator()(ReadParam& task) const {
        const auto word = co_await answer(task, read_param(bus, task.vumo_addr, task.mem_type, task.param));
        co_return CacheUpdate{task.vumo_addr, ParamUpdate{task.mem_type, task.param, word}};
    }

    Outcome operator()(ReadParamRange& task) const {
        const auto words = co_await answer(task, read_param_range(bus, task.vumo_addr, task.mem_type, task.param_range,
                                                                  task.stop_condition, module_info(task.vumo_addr)));
        co_return CacheUpdate{task.vumo_addr, ParamRangeUpdate{task.mem_type, task.param_range, words}};
    }

    Outcome operator()(WriteParam& task) const {
        const auto written =
            co_await answer(task, write_param(bus, task.vumo_addr, task.mem_type, task.param, task.data));
        co_return held_after(task.vumo_addr, task.mem_type, task.param, written);
    }

    Outcome operator()(WriteParamBit& task) const {
        const auto written =
            co_await answer(task, write_param_bit(bus, task.vumo_addr, task.mem_type, task.param, task.bit, task.data));
        co_return held_after(task.vumo_addr, task.mem_type, task.param, written);
    }

    Outcome operator()(WriteParamRange& task) const {
        const auto written =
            co_await answer(task, write_param_range(bus, task.vumo_addr, task.mem_type, task.param_range, task.data));
        co_return held_after(task.vumo_addr, task.mem_type, task.param_range, written);
    }

    Outcome operator()(GetCentralUnit& task) const {
        task.tx(co_await bus.get_central_unit());
        co_return std::nullopt;
    }
};

struct NetRunner {
    static constexpr std::nullopt_t central_unit = std::nullopt;

    NetTransport& net;
    const ModuleInfoLookup& module_info;

    Outcome operator()(ModuleTask& module) const { return run_bus_task(std::move(module.task), net, module_info); }

    Outcome operator()(TypeEnquireCentral& task) const {
        const auto text = co_await answer(task, type_enquire_central(net));
        co_return CacheUpdate{central_unit, TypeEnquiryUpdate{text}};
    }

    Outcome operator()(ReadCentralParam& task) const {
        const auto word = co_await answer(task, read_central_param(net, task.mem_type, task.param));
        co_return CacheUpdate{central_unit, ParamUpdate{task.mem_type, task.param, word}};
    }

    Outcome operator()(ReadCentralParamRange& task) const {
        const auto words =
            co_await answer(task, read_central_param_range(net, task.mem_type, task.param_range, task.stop_condition));
        co_return CacheUpdate{central_unit, ParamRangeUpdate{task.mem_type, task.param_range, words}};
    }

    Outcome operator()(WriteCentralParam& task) const {
        const auto written = co_await answer(task, write_central_param(net, task.mem_type, task.param, task.data));
        co_return held_after(central_unit, task.mem_type, task.param, written);
    }

    Outcome operator()(WriteCentralParamBit& task) const {
        const auto written =
            co_await answer(task, write_central_param_bit(net, task.mem_type, task.param, task.bit, task.data));
        co_return held_after(central_unit, task.mem_type, task.param, written);
    }

    Outcome operator()(WriteCentralParamRange& task) const {
        const auto written =
            co_await answer(task, write_central_param_range(net, task.mem_type, task.param_range, task.data));
        co_return held_after(central_unit, task.mem_type, task.param_range, written);
    }

    Outcome operator()(ReadBusStatus& task) const {
        task.tx(co_await read_bus_status(net.link()));
        co_return std::nullopt;
    }

    Outcome operator()(ScanCentralUnitVumoAddr& task) const {
        task.tx(co_await net.scan_central_unit_vumo_addr(task.vumo_addr));
        co_return std::nullopt;
    }
};

} // namespace

Outcome run_bus_task(Task task, Transport& bus, ModuleInfoLookup module_info) {
    const ModuleRunner runner{.bus = bus, .module_info = module_info};
    co_return co_await std::visit(runner, task);
}

Outcome run_net_bus_task(NetTask task, NetTransport& net, ModuleInfoLookup module_info) {
    const NetRunner runner{.net = net, .module_info = module_info};
    co_return co_await std::visit(runner, task);
}

} // namespace vumo::bus
