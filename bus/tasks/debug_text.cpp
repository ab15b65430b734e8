#include <array>

#include <fmt/ranges.h>

#include "bus/io/traffic_log.hpp"
#include "bus/tasks/task.hpp"

namespace vumo::bus {
namespace {

// In the order of the variants.
constexpr std::array<std::string_view, std::variant_size_v<Task>> task_names = {
    "GeneralMessage", "Disconnect", "TypeEnquire",   "ExtendedEnquire", "ReadParam",
    "ReadParamRange", "WriteParam", "WriteParamBit", "WriteParamRange", "GetCentralUnit"};
constexpr std::array<std::string_view, std::variant_size_v<NetTask>> net_task_names = {
    "ModuleTask",           "TypeEnquireCentral",     "ReadCentralParam", "ReadCentralParamRange",  "WriteCentralParam",
    "WriteCentralParamBit", "WriteCentralParamRange", "ReadBusStatus",    "ScanCentralUnitVumoAddr"};

/// Fields of one name mean the same in every task, and all tasks have theirs in this order.
std::vector<std::string> fields_of(const auto& task) {
    std::vector<std::string> fields;
    if constexpr (requires { task.message; }) {
        const auto message = loggable_bytes(task.message, task.message);
        fields.push_back(fmt::format("message: {}, expect_reply: {}", message, task.expect_reply));
    }
    if constexpr (requires { task.vumo_addr; }) {
        fields.push_back("vumo_addr: " + format_vumo_addr(task.vumo_addr));
    }
    if constexpr (requires { task.mem_type; }) {
        fields.emplace_back(task.mem_type == MemType::Ram ? "mem_type: Ram" : "mem_type: Eeprom");
    }
    if constexpr (requires { task.param; }) {
        fields.push_back(fmt::format("param: {}", task.param));
    }
    if constexpr (requires { task.param_range; }) {
        fields.push_back(fmt::format("param_range: {}..{}", task.param_range.start, task.param_range.end));
    }
    if constexpr (requires { task.stop_condition; }) {
        fields.push_back(fmt::format("stop_condition: {}", task.stop_condition));
    }
    if constexpr (requires { task.bit; }) {
        fields.push_back(fmt::format("bit: {}", task.bit));
    }
    if constexpr (requires { task.data; }) {
        fields.emplace_back("data: ..");
    }
    if constexpr (requires { task.tx; }) {
        fields.emplace_back("tx: ..");
    }
    return fields;
}

std::string describe(std::string_view name, const auto& task) {
    const auto fields = std::visit([](const auto& alternative) { return fields_of(alternative); }, task);
    return fields.empty() ? std::string(name) : fmt::format("{} {{ {} }}", name, fmt::join(fields, ", "));
}

} // namespace

std::string debug_text(const Task& task) {
    return describe(task_names[task.index()], task);
}

std::string debug_text(const NetTask& task) {
    const auto name = net_task_names[task.index()];
    const auto* module = std::get_if<ModuleTask>(&task);
    return module ? fmt::format("{}({})", name, debug_text(module->task)) : describe(name, task);
}

} // namespace vumo::bus
