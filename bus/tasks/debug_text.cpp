#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <utility>

#include <fmt/format.h>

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

/// Appends a task's fields to one text, since a text for each field, a list of them and a format for each number cost
/// more than the rest of a cached read's answer.
class FieldList {
public:
    explicit FieldList(std::string& text) : text_(text) {}

    /// The field's value follows.
    FieldList& add(std::string_view name) {
        text_.append(std::exchange(separator_, ", ")).append(name).append(": ");
        return *this;
    }

    FieldList& operator<<(std::string_view text) {
        text_ += text;
        return *this;
    }

    FieldList& operator<<(const char* text) { return *this << std::string_view{text}; }

    FieldList& operator<<(bool value) { return *this << (value ? "true" : "false"); }

    FieldList& operator<<(std::integral auto number) {
        const fmt::format_int digits(number);
        text_.append(digits.data(), digits.size());
        return *this;
    }

    /// At least two digits, as an address is written.
    FieldList& two_digits(std::uint8_t number) {
        if (number < 10) {
            text_ += '0';
        }
        return *this << number;
    }

    bool empty() const { return separator_.empty(); }

private:
    std::string& text_;
    std::string_view separator_;
};

/// Fields of one name mean the same in every task, and all tasks have theirs in this order.
void add_fields(FieldList& fields, const auto& task) {
    if constexpr (requires { task.message; }) {
        fields.add("message") << loggable_bytes(task.message, task.message);
        fields.add("expect_reply") << task.expect_reply;
    }
    if constexpr (requires { task.vumo_addr; }) {
        const auto [group, station] = group_and_station(task.vumo_addr);
        fields.add("vumo_addr").two_digits(group) << ":";
        fields.two_digits(station);
    }
    if constexpr (requires { task.mem_type; }) {
        fields.add("mem_type") << (task.mem_type == MemType::Ram ? "Ram" : "Eeprom");
    }
    if constexpr (requires { task.param; }) {
        fields.add("param") << task.param;
    }
    if constexpr (requires { task.param_range; }) {
        fields.add("param_range") << task.param_range.start << ".." << task.param_range.end;
    }
    if constexpr (requires { task.stop_condition; }) {
        fields.add("stop_condition") << task.stop_condition;
    }
    if constexpr (requires { task.bit; }) {
        fields.add("bit") << task.bit;
    }
    if constexpr (requires { task.data; }) {
        fields.add("data") << "..";
    }
    if constexpr (requires { task.tx; }) {
        fields.add("tx") << "..";
    }
}

void describe(std::string& text, std::string_view name, const auto& task) {
    text += name;
    const auto start = text.size();
    text += " { ";
    FieldList fields{text};
    std::visit([&fields](const auto& alternative) { add_fields(fields, alternative); }, task);
    if (fields.empty()) {
        text.resize(start);
    } else {
        text += " }";
    }
}

} // namespace

std::string debug_text(const Task& task) {
    std::string text;
    describe(text, task_names[task.index()], task);
    return text;
}

std::string debug_text(const NetTask& task) {
    std::string text;
    const auto name = net_task_names[task.index()];
    if (const auto* module = std::get_if<ModuleTask>(&task)) {
        text.append(name).append("(");
        describe(text, task_names[module->task.index()], module->task);
        text += ")";
    } else {
        describe(text, name, task);
    }
    return text;
}

} // namespace vumo::bus
